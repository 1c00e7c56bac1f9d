// qt_colour.h: turns the project's 0x00BBGGRR colours into Qt colours.
#pragma once

#include <QColor>

#include "core/colour.h"

namespace varnik {

inline QColor toQColor(Colour c) {
  return QColor(redOf(c), greenOf(c), blueOf(c));
}

}  // namespace varnik
