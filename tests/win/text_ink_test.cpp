// text_ink_test.cpp: the Win32 face's text against the Qt face's (tests/support/text_ink.h):
// the same texts in the font the windows' controls get, drawn as a static control draws its
// text, leave an inked box of the Qt face's size and about as much ink.
#include <gtest/gtest.h>
#include <windows.h>

#include <iostream>

#include "platform/win32/wide_text.h"
#include "tests/support/text_ink.h"
#include "win/dpi.h"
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
  HGDIOBJ old = SelectObject(surface.dc(), font.get());
  SetTextColor(surface.dc(), colorRef(c.colour));
  SetBkMode(surface.dc(), TRANSPARENT);
  const std::wstring text = toWide(c.text);
  RECT at{testing::kInkMargin, testing::kInkMargin, testing::kInkWidth, testing::kInkHeight};
  DrawTextW(surface.dc(), text.c_str(), static_cast<int>(text.size()), &at,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  GdiFlush();
  SelectObject(surface.dc(), old);
  return testing::measureInk(c.colour, c.background,
                             [&surface](int x, int y) { return surface.pixel(x, y); });
}

TEST(TextInk, ControlTextHasTheQtFacesSizeAndInk) {
  const std::wstring family = win::installedFontFamily(kTextFontFamily);
  ASSERT_FALSE(family.empty());
  for (const auto& c : testing::kTextInkCases) {
    const testing::TextInk ink = drawnInk(family, c);
    std::cout << c.what << ": {" << ink.width << ", " << ink.height << ", " << ink.ink << ", "
              << ink.full << "} (Qt {" << c.qt.width << ", " << c.qt.height << ", " << c.qt.ink
              << ", " << c.qt.full << "})\n";
    // One face, two rasterisers: a pixel or two of box either way. Wine's anti-aliasing is
    // lighter than Qt's (about three quarters of its ink, and fewer pixels of the full colour
    // in small text), so the ink may fall short by up to 30 %.
    EXPECT_NEAR(ink.width, c.qt.width, 2) << c.what;
    EXPECT_NEAR(ink.height, c.qt.height, 2) << c.what;
    EXPECT_GE(ink.ink, c.qt.ink * 7 / 10) << c.what;
    EXPECT_LE(ink.ink, c.qt.ink * 13 / 10) << c.what;
  }
}

}  // namespace
}  // namespace varnik
