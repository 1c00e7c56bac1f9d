// theme.h: the six colours of the board drawing and the five named themes.
// Colours are 0x00BBGGRR values (core/colour.h); the red of wrong digits is not part of a
// theme and is the same in all of them.
#pragma once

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

inline constexpr Colour kWrongDigitColour = rgb(255, 0, 0);

// The colours of the theme with this exact name: "绿色", "黄色", "紫色" or "蓝色"; any other
// name, "黑色" and the empty text among them, gives the black theme.
ThemeColours themeColours(std::string_view name);

}  // namespace varnik
