// theme_test.cpp: the five themes, their menu labels and their colours.
#include "look/theme.h"

#include <gtest/gtest.h>

#include <iterator>

namespace varnik {
namespace {

TEST(ThemeTest, ThemesCarryTheirLabelsAndColours) {
  struct Case {
    Theme theme;
    const char* label;
    Colour band, boxLine, given, user, mark, cellLine;
  } cases[] = {
      {Theme::Black, "黑色", 0xECECEC, 0x000000, 0x000000, 0xC06000, 0x000000, 0x808080},
      {Theme::Blue, "蓝色", 0xFEC5A7, 0x911B01, 0x464646, 0xAB6830, 0x6C6C6C, 0xD89A7D},
      {Theme::Green, "绿色", 0xFEFAA7, 0x907400, 0x474747, 0xB9B359, 0x6B6B6B, 0xAAA341},
      {Theme::Yellow, "黄色", 0xA7DEFE, 0x066688, 0x003446, 0x076185, 0x3D4747, 0x007492},
      {Theme::Purple, "紫色", 0xFEA7C9, 0x9C0079, 0x454545, 0xBE3C6A, 0x656565, 0xCE7B9E},
  };
  ASSERT_EQ(std::size(cases), kThemes.size());
  for (std::size_t i = 0; i < kThemes.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(kThemes[i], c.theme) << c.label;  // the menu's order
    EXPECT_EQ(themeName(c.theme), c.label);
    EXPECT_EQ(themeColours(c.theme),
              (ThemeColours{c.band, c.boxLine, c.given, c.user, c.mark, c.cellLine}))
        << c.label;
  }
}

}  // namespace
}  // namespace varnik
