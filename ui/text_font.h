// text_font.h: the font of the windows' texts.
#pragma once

#include <QFont>
#include <cmath>

#include "look/layout.h"

namespace varnik {

// Text sizes are given as character heights: the height of a line of text, as a Windows font
// height counts it, not the em size Qt counts. For 微软雅黑 the em is 0.76 of that height; the
// layout was made for it, and this keeps captions such as the title inside their labels.
inline int textPixelSize(int characterHeight) {
  return static_cast<int>(std::lround(characterHeight * 0.76));
}

// 微软雅黑 at normal weight with a character height in pixels.
inline QFont textFont(int characterHeight) {
  QFont font(
      QString::fromUtf8(kTextFontFamily.data(), static_cast<qsizetype>(kTextFontFamily.size())));
  font.setPixelSize(textPixelSize(characterHeight));
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace varnik
