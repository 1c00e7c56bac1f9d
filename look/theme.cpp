// theme.cpp: the theme table.
#include "look/theme.h"

namespace varnik {

std::string_view themeName(Theme theme) {
  switch (theme) {
    case Theme::Black:
      return "黑色";
    case Theme::Blue:
      return "蓝色";
    case Theme::Green:
      return "绿色";
    case Theme::Yellow:
      return "黄色";
    case Theme::Purple:
      return "紫色";
  }
  return "黑色";
}

ThemeColours themeColours(Theme theme) {
  switch (theme) {
    case Theme::Green:
      return {rgb(167, 250, 254), rgb(0, 116, 144),   rgb(71, 71, 71),
              rgb(89, 179, 185),  rgb(107, 107, 107), rgb(65, 163, 170)};
    case Theme::Yellow:
      return {rgb(254, 222, 167), rgb(136, 102, 6), rgb(70, 52, 0),
              rgb(133, 97, 7),    rgb(71, 71, 61),  rgb(146, 116, 0)};
    case Theme::Purple:
      return {rgb(201, 167, 254), rgb(121, 0, 156),   rgb(69, 69, 69),
              rgb(106, 60, 190),  rgb(101, 101, 101), rgb(158, 123, 206)};
    case Theme::Blue:
      return {rgb(167, 197, 254), rgb(1, 27, 145),    rgb(70, 70, 70),
              rgb(48, 104, 171),  rgb(108, 108, 108), rgb(125, 154, 216)};
    case Theme::Black:
      break;
  }
  return {rgb(236, 236, 236), rgb(0, 0, 0), rgb(0, 0, 0),
          rgb(0, 96, 192),    rgb(0, 0, 0), rgb(128, 128, 128)};
}

}  // namespace varnik
