// web_page_test.cpp: openWebPage hands the address to the desktop's URL handler unchanged.
#include "app/web_page.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace varnik {
namespace {

class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> seen;

 public slots:
  void handle(const QUrl& url) { seen.push_back(url); }
};

class WebPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "handle");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "handle");
  }
  void TearDown() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }
  UrlCatcher catcher;
};

TEST_F(WebPageTest, OpensTheAddressAsGiven) {
  openWebPage("http://varnik.invalid/numvex/");
  openWebPage("https://varnik.invalid/numvex/help.html");
  openWebPage("http://varnik.invalid/ext/feedback.php?softname=Varnik数独解题辅助器&diskcode=42");
  ASSERT_EQ(catcher.seen.size(), 3u);
  EXPECT_EQ(catcher.seen[0].toString(), QStringLiteral("http://varnik.invalid/numvex/"));
  EXPECT_EQ(catcher.seen[1].toString(), QStringLiteral("https://varnik.invalid/numvex/help.html"));
  EXPECT_EQ(catcher.seen[2].query(QUrl::FullyDecoded),
            QStringLiteral("softname=Varnik数独解题辅助器&diskcode=42"));
}

TEST_F(WebPageTest, AnEmptyAddressReportsNothing) {
  openWebPage("");
  EXPECT_TRUE(catcher.seen.empty());
}

}  // namespace
}  // namespace varnik

#include "web_page_test.moc"
