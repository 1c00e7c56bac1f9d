// update_window_web_page_test.cpp: only web addresses reach the shell.
#include "win/web_page.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win32/wide_text.h"

namespace varnik::win {
namespace {

namespace fs = std::filesystem;

// A script that leaves a file behind when the shell runs it: what a path handed to the shell
// would do.
class WebPage : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        fs::temp_directory_path() / ("varnik-web-page-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder);
    marker = folder / "ran.txt";
    script = folder / "leave-mark.cmd";
    std::ofstream(script) << "@echo ran> \"" << marker.string() << "\"\r\n";
  }
  void TearDown() override { fs::remove_all(folder); }

  // Whether the script ran within a few seconds.
  bool scriptRan() const {
    for (int i = 0; i < 30; ++i) {
      if (fs::exists(marker)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  fs::path folder;
  fs::path marker;
  fs::path script;
};

TEST_F(WebPage, PathsProgramsAndOtherSchemesAreRefused) {
  const std::string path = toUtf8(script.wstring());
  std::string fileUrl = "file:///" + path;
  for (char& c : fileUrl) c = c == '\\' ? '/' : c;
  for (const std::string& address : {path, fileUrl, std::string("cmd.exe"), "http:" + path}) {
    EXPECT_FALSE(openWebPage(address)) << address;
  }
  EXPECT_FALSE(scriptRan());
}

}  // namespace
}  // namespace varnik::win
