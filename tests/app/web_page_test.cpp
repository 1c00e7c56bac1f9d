// web_page_test.cpp: openWebPage hands the address to the desktop's URL handler unchanged.
#include "app/web_page.h"

#include <QUrl>

#include <gtest/gtest.h>

#include "tests/support/url_catcher.h"

namespace varnik {
namespace {

class WebPageTest : public ::testing::Test {
 protected:
  testing::UrlCatcher catcher;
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
