// theme.h: the six colours of the board drawing and the five themes the player can choose.
// Colours are 0x00BBGGRR values (core/colour.h); the red of wrong digits and the colours of a
// hint's marks are not part of a theme and are the same in all of them.
#pragma once

#include <array>
#include <string_view>

#include "core/colour.h"

namespace varnik {

struct ThemeColours {
  Colour bandColour = 0;        // fill and outline of the selected row and column bands
  Colour boxLineColour = 0;     // the four 4-pixel box lines
  Colour givenDigitColour = 0;  // digits of given cells
  Colour userDigitColour = 0;   // digits of the player's cells
  Colour markColour = 0;        // pencil marks
  Colour cellLineColour = 0;    // the six 1-pixel cell lines
  friend bool operator==(const ThemeColours&, const ThemeColours&) = default;
};

enum class Theme { Black, Blue, Green, Yellow, Purple };

// In the order of the theme menu.
inline constexpr std::array<Theme, 5> kThemes{Theme::Black, Theme::Blue, Theme::Green,
                                              Theme::Yellow, Theme::Purple};

// The menu's label: "黑色", "蓝色", "绿色", "黄色" or "紫色".
std::string_view themeName(Theme theme);
ThemeColours themeColours(Theme theme);

inline constexpr Colour kWrongDigitColour = rgb(255, 0, 0);
// The frame around each cell a hint's step rests on.
inline constexpr Colour kHintFrameColour = rgb(255, 128, 0);
// The frame around the cell a hint's step places a digit in, and the stroke through a candidate
// it removes.
inline constexpr Colour kHintTargetColour = rgb(0, 160, 60);
inline constexpr Colour kHintRemovedColour = rgb(255, 0, 0);

}  // namespace varnik
