// text_ink.h: how much ink a line of the windows' text leaves, for comparing the two faces'
// text rendering. Each face draws the same texts at the same sizes (its own text font, its own
// rasteriser) on a plain background; a pixel is ink where it differs from the background, and
// of full colour where it is close to the text's colour.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "core/colour.h"
#include "look/layout.h"
#include "look/main_layout.h"

namespace varnik::testing {

struct TextInk {
  int width = 0;   // the inked box
  int height = 0;  //
  int ink = 0;     // pixels off the background
  int full = 0;    // pixels of nearly the text's colour
};

struct TextInkCase {
  std::string_view what;
  std::string_view text;
  int textPixels;  // the layout's character height
  Colour colour;
  Colour background;
  TextInk qt;  // as the Qt face draws it (see tests/ui/text_ink_test.cpp)
};

// The pictures are this large, the text's top left corner at (kInkMargin, kInkMargin).
inline constexpr int kInkWidth = 320;
inline constexpr int kInkHeight = 48;
inline constexpr int kInkMargin = 8;
// How far a channel may be from the background's and still not be ink, and from the text's and
// still be its colour.
inline constexpr int kInkThreshold = 24;

inline int channelDistance(Colour a, Colour b) {
  int most = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                   static_cast<int>((b >> shift) & 0xFF)));
  }
  return most;
}

// pixel(x, y) gives 0x00BBGGRR.
template <typename PixelAt>
TextInk measureInk(Colour colour, Colour background, PixelAt pixel) {
  TextInk ink;
  int left = kInkWidth, top = kInkHeight, right = -1, bottom = -1;
  for (int y = 0; y < kInkHeight; ++y) {
    for (int x = 0; x < kInkWidth; ++x) {
      const Colour at = pixel(x, y);
      if (channelDistance(at, background) <= kInkThreshold) continue;
      ++ink.ink;
      ink.full += channelDistance(at, colour) <= kInkThreshold;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right >= 0) {
    ink.width = right - left + 1;
    ink.height = bottom - top + 1;
  }
  return ink;
}

// The texts as the main window shows them. The Qt figures were measured by
// tests/ui/text_ink_test.cpp (Qt 6.4, Noto Sans CJK SC standing in for 微软雅黑, grey-scale
// anti-aliasing), which checks them still hold.
inline constexpr std::array<TextInkCase, 6> kTextInkCases{{
    {"command button",
     "选择难度",
     mainLayout::kGradeButton.textPixels,
     kWhite,
     kCommandBlue,
     {44, 13, 381, 142}},
    {"clock line",
     "已用时：0小时3分25秒",
     mainLayout::kClockLine.textPixels,
     mainLayout::kClockLine.textColour,
     kWhite,
     {121, 12, 660, 170}},
    {"status line",
     "数字 5 已填 7 个",
     mainLayout::kStatusLine.textPixels,
     mainLayout::kStatusLine.textColour,
     kWhite,
     {84, 12, 436, 120}},
    {"hint area",
     "按 E：从铅笔标记中删去",
     mainLayout::kHintArea.textPixels,
     mainLayout::kHintArea.textColour,
     kWhite,
     {97, 11, 515, 40}},
    {"check box",
     "错误红色提示",
     mainLayout::kWrongDigitsBox.textPixels,
     rgb(0, 0, 0),
     kWhite,
     {66, 11, 409, 111}},
    {"title",
     "Varnik数独解题辅助器",
     mainLayout::kTitle.textPixels,
     kWhite,
     kTitleBlue,
     {139, 15, 1283, 496}},
}};

}  // namespace varnik::testing
