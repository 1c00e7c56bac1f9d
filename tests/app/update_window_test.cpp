// update_window_test.cpp: the update window against a static site on 127.0.0.1: the offer,
// a whole update handed over to the updater, failures, stopping and closing.
#include <archive.h>
#include <archive_entry.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/update_window.h"
#include "net/sha256.h"
#include "net/temp_folder.h"
#include "view/fonts.h"

namespace fs = std::filesystem;

namespace varnik {
namespace {

void write7z(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& files) {
  archive* a = archive_write_new();
  archive_write_set_format_7zip(a);
  ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
  for (const auto& [name, data] : files) {
    archive_entry* entry = archive_entry_new();
    archive_entry_copy_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(data.size()));
    ASSERT_EQ(archive_write_header(a, entry), ARCHIVE_OK);
    archive_write_data(a, data.data(), data.size());
    archive_entry_free(entry);
  }
  ASSERT_EQ(archive_write_close(a), ARCHIVE_OK);
  archive_write_free(a);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A static web site on 127.0.0.1, served by Python's own server from a folder.
class StaticSite {
 public:
  explicit StaticSite(const fs::path& root) {
    m_server.setProgram(QStringLiteral("python3"));
    m_server.setArguments({"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                           QString::fromStdString(root.string())});
    m_server.start();
    for (int i = 0; i < 100 && m_port == 0; ++i) {
      m_server.waitForReadyRead(100);
      const QString line = QString::fromUtf8(m_server.readAllStandardOutput());
      const auto at = line.indexOf(QStringLiteral(" port "));
      if (at >= 0) m_port = line.mid(at + 6).section(QLatin1Char(' '), 0, 0).toInt();
    }
  }
  ~StaticSite() {
    m_server.kill();
    m_server.waitForFinished();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
  }
  bool running() const { return m_port != 0; }

 private:
  QProcess m_server;
  int m_port = 0;
};

Identity testIdentity() {
  return {"Varnik数独解题辅助器", "numvex", "1.7", "http://site.test/", "http://site.test/numvex/"};
}

class UpdateWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pinFonts();
    s_folder = PrivateTempFolder::create();
    ASSERT_TRUE(s_folder);
    fs::create_directories(s_folder->path() / "site" / "files");
    write7z(s_folder->path() / "site" / "files" / "pkg.7z",
            {{"data/readme.txt", "new version\n"}, {"notes.txt", "1.8\n"}});
    std::ofstream(s_folder->path() / "site" / "files" / "text.7z") << "not an archive\n";
    s_site = std::make_unique<StaticSite>(s_folder->path() / "site");
  }
  static void TearDownTestSuite() {
    s_site.reset();
    s_folder.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(s_site->running());
    program = s_folder->path() / ("program-" + std::to_string(++s_runs));
    fs::create_directories(program);
  }

  void open(UpdateOffer offer) {
    window = std::make_unique<UpdateWindow>(testIdentity(), offer, program, VARNIK_ONLINE_TOOL);
    UpdateWindow::Actions actions;
    actions.messageBox = [this](QWidget*, const Message& m) { messages.push_back(m); };
    actions.startUpdater = [this](const fs::path& updater, const fs::path&) {
      started = updater;
      return true;
    };
    actions.endSystem = [this](int status) { ended = status; };
    actions.openPage = [this](std::string_view address) { pages.emplace_back(address); };
    window->setActions(actions);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  UpdateOffer offer(const std::string& path, std::string sha256 = "", bool forced = false) {
    return {"1.8", s_site->url(path), forced, std::move(sha256)};
  }
  template <typename T = QWidget>
  T* control(const char* name) {
    T* widget = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void tick() { QMetaObject::invokeMethod(control<QTimer>("时钟1"), "timeout"); }

  inline static std::optional<PrivateTempFolder> s_folder;
  inline static std::unique_ptr<StaticSite> s_site;
  inline static int s_runs = 0;

  fs::path program;
  std::unique_ptr<UpdateWindow> window;
  std::vector<Message> messages;
  std::vector<std::string> pages;
  std::optional<fs::path> started;
  std::optional<int> ended;
};

TEST_F(UpdateWindowTest, ShowsTheOffer) {
  open(offer("files/pkg.7z"));
  EXPECT_EQ(window->size(), QSize(572, 276));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("更新升级"));
  EXPECT_EQ(control<QLabel>("标签_软件名称")->text(),
            QStringLiteral("软件名称：Varnik数独解题辅助器"));
  EXPECT_EQ(control<QLabel>("标签_当前版本")->text(), QStringLiteral("当前版本：1.7"));
  EXPECT_EQ(control<QLabel>("标签_更新版本")->text(), QStringLiteral("更新版本：1.8"));
  EXPECT_EQ(control<QLabel>("标签_标题")->text(), QStringLiteral("版本更新"));
  EXPECT_EQ(control("标签_标题")->x(), 42);
  EXPECT_EQ(control("关闭")->x(), 572 - 40);
  EXPECT_EQ(control("图片框_标题栏")->width(), 572);
  EXPECT_EQ(control("立即更新")->geometry(), QRect(432, 200, 104, 40));
  const QImage shot = window->grab().toImage();
  EXPECT_EQ(shot.pixelColor(300, 20), QColor(64, 133, 247));
  tick();
  EXPECT_EQ(control<QLabel>("更新状态")->text(), QString());
}

TEST_F(UpdateWindowTest, DownloadsUnpacksAndHandsOverToTheUpdater) {
  const std::string digest =
      *sha256HexOfFile((s_folder->path() / "site" / "files" / "pkg.7z").string());
  open(offer("files/pkg.7z?build=18", digest));
  QTest::mouseClick(control("立即更新"), Qt::LeftButton);
  EXPECT_TRUE(control("图片框1")->isHidden());
  EXPECT_TRUE(control("立即更新")->isHidden());
  EXPECT_TRUE(control("关闭")->isHidden());
  EXPECT_TRUE(control("停止更新")->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(ended.has_value(), 20000);
  EXPECT_EQ(*ended, 0);
  ASSERT_TRUE(started.has_value());
  EXPECT_EQ(*started, program / "update");
  EXPECT_EQ(readFile(program / "tmp" / "data" / "readme.txt"), "new version\n");
  EXPECT_EQ(readFile(program / "tmp" / "notes.txt"), "1.8\n");
  EXPECT_TRUE(messages.empty());
  tick();
  EXPECT_EQ(control<QProgressBar>("进度条")->value(), 100);
  EXPECT_TRUE(control<QLabel>("更新状态")->text().contains(QStringLiteral("已完成：100%")));
}

TEST_F(UpdateWindowTest, FailuresSayDownloadFailedAndStartNothing) {
  struct Case {
    const char* name;
    std::string path;
    std::string sha256;
  } cases[] = {
      {"missing archive", "files/absent.7z", ""},
      {"digest mismatch", "files/pkg.7z", std::string(64, 'a')},
      {"not an archive", "files/text.7z", ""},
      {"no file name", "files/", ""},
  };
  for (const auto& c : cases) {
    messages.clear();
    open(offer(c.path, c.sha256));
    QTest::mouseClick(control("立即更新"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!messages.empty(), 20000);
    EXPECT_EQ(messages[0].text, "下载失败,请重试！") << c.name;
    EXPECT_FALSE(started.has_value()) << c.name;
    EXPECT_FALSE(ended.has_value()) << c.name;
    EXPECT_FALSE(fs::exists(program / "tmp" / "notes.txt")) << c.name;
    EXPECT_TRUE(control("图片框1")->isHidden()) << c.name;  // the window stays as it is
  }
  // Stopping now still ends the program, with the product page opened.
  QTest::mouseClick(control("停止更新"), Qt::LeftButton);
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(pages, std::vector<std::string>{"http://site.test/numvex/"});
}

TEST_F(UpdateWindowTest, StoppingCancelsARunningDownload) {
  // A listener that never answers: the download hangs until it is cancelled.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string url =
      "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/files/pkg.7z";

  open({"1.8", url, false, ""});
  QTest::mouseClick(control("立即更新"), Qt::LeftButton);
  QTest::qWait(300);
  ASSERT_TRUE(window->downloading());
  QTest::mouseClick(control("停止更新"), Qt::LeftButton);
  EXPECT_FALSE(window->downloading());
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(pages, std::vector<std::string>{"http://site.test/numvex/"});
  EXPECT_FALSE(started.has_value());
  EXPECT_TRUE(messages.empty());
  close(listener);
}

TEST_F(UpdateWindowTest, AnOptionalOfferClosesOnlyThroughItsButton) {
  open(offer("files/pkg.7z"));
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(messages.empty());
  QTest::mouseClick(control("关闭"), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(pages.empty());
}

TEST_F(UpdateWindowTest, ClosingAForcedOfferEndsTheProgram) {
  open(offer("files/pkg.7z", "", true));
  EXPECT_TRUE(window->close());
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0], (Message{"需要升级后才能继续使用，关闭将退出程序。", "提示",
                                  MessageIcon::Question, 5000}));
  EXPECT_EQ(pages, std::vector<std::string>{"http://site.test/numvex/"});
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace varnik
