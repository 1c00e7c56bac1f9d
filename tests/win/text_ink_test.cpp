// text_ink_test.cpp: the Win32 face's text against the Qt face's (tests/support/text_ink.h):
// the same texts in the font the windows' controls get, drawn as the labels and buttons draw
// their text, leave an inked box of the Qt face's size, about as much ink, and about as many
// pixels of the text's full colour.
#include <gtest/gtest.h>
#include <windows.h>

#include <iostream>

#include "platform/win32/wide_text.h"
#include "tests/support/text_ink.h"
#include "win/dpi.h"
#include "win/gdiplus_text.h"
#include "win/scene_painter.h"
#include "win/text_fonts.h"

namespace varnik {
namespace {

testing::TextInk drawnInk(const std::wstring& family, const testing::TextInkCase& c) {
  win::Surface surface(testing::kInkWidth, testing::kInkHeight);
  EXPECT_TRUE(surface.valid());
  const GdiObject<HFONT> font = makeTextFont(family, c.textPixels, kBaseDpi);
  RECT all{0, 0, testing::kInkWidth, testing::kInkHeight};
  HBRUSH background = CreateSolidBrush(colorRef(c.background));
  ::FillRect(surface.dc(), &all, background);
  DeleteObject(background);
  const RECT at{testing::kInkMargin, testing::kInkMargin, testing::kInkWidth, testing::kInkHeight};
  win::paintControlText(surface.dc(), at, font.get(), toWide(c.text), c.colour, c.background,
                        win::TextPlace::Wrapped);
  GdiFlush();
  return testing::measureInk(c.colour, c.background,
                             [&surface](int x, int y) { return surface.pixel(x, y); });
}

TEST(TextInk, ControlTextHasTheQtFacesSizeInkAndColour) {
  const std::wstring family = win::installedFontFamily(kTextFontFamily);
  ASSERT_FALSE(family.empty());
  for (const auto& c : testing::kTextInkCases) {
    const testing::TextInk ink = drawnInk(family, c);
    std::cout << c.what << ": {" << ink.width << ", " << ink.height << ", " << ink.ink << ", "
              << ink.full << "} (Qt {" << c.qt.width << ", " << c.qt.height << ", " << c.qt.ink
              << ", " << c.qt.full << "})\n";
    // One face, two rasterisers: a pixel or two of box either way, and the edges' shades a
    // little apart.
    EXPECT_NEAR(ink.width, c.qt.width, 2) << c.what;
    EXPECT_NEAR(ink.height, c.qt.height, 2) << c.what;
    EXPECT_NEAR(ink.ink, c.qt.ink, c.qt.ink / 5) << c.what;
    EXPECT_NEAR(ink.full, c.qt.full, c.qt.full / 4 + 4) << c.what;
  }
}

}  // namespace
}  // namespace varnik
