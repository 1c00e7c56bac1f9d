// png.h: PNG bytes of an image, as the picture control and the buttons take them.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace varnik::testing {

inline QByteArray pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace varnik::testing
