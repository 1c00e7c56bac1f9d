// wide_text_test.cpp: UTF-8 and UTF-16 at the Windows boundary.
#include <gtest/gtest.h>

#include "platform/win32/wide_text.h"

namespace varnik {
namespace {

TEST(WideText, RoundTripsAndEncodes) {
  const struct {
    std::string utf8;
    std::wstring wide;
  } cases[] = {
      {"", L""},
      {"Varnik", L"Varnik"},
      {"数独", L"\u6570\u72ec"},
      {"已用时：1小时", L"\u5df2\u7528\u65f6\uff1a1\u5c0f\u65f6"},
      {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},  // beyond 16 bits: a surrogate pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toWide(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(toUtf8(c.wide), c.utf8) << c.utf8;
  }
}

}  // namespace
}  // namespace varnik
