// pixels.h: reading colours and ink out of board drawings in tests.
#pragma once

#include <QImage>
#include <QRect>

#include "core/colour.h"
#include "look/board_geometry.h"

namespace varnik::test {

inline Colour pixel(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return rgb(qRed(p), qGreen(p), qBlue(p));
}

inline int countColour(const QImage& image, const QRect& area, Colour colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += pixel(image, x, y) == colour ? 1 : 0;
  }
  return n;
}

// The 60 x 60 square of a cell, and the 20 x 20 square at sub-row j, sub-column k (0-2) in it.
inline QRect cellRect(int row, int column) {
  return {gridOrigin(column), gridOrigin(row), 60, 60};
}
inline QRect markRect(int row, int column, int j, int k) {
  return {gridOrigin(column) + k * 20, gridOrigin(row) + j * 20, 20, 20};
}

// The bounding box of the pixels that differ from the background colour.
inline QRect inkBox(const QImage& image, const QRect& area, Colour background) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (pixel(image, x, y) != background) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

inline int countInk(const QImage& image, const QRect& area, Colour background) {
  return area.width() * area.height() - countColour(image, area, background);
}

}  // namespace varnik::test
