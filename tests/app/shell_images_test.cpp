// shell_images_test.cpp: the embedded icon and glyphs decode to 32 x 32 images with real alpha
// in the colours the title bar expects.
#include "app/shell_images.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace varnik {
namespace {

// The opaque colours of an image, as 0xRRGGBB.
std::set<QRgb> opaqueColours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) == 255) colours.insert(p & 0xFFFFFF);
    }
  }
  return colours;
}

TEST(ShellImages, AppIconIsARoundedTileWithTransparentCorners) {
  const QImage icon = QImage::fromData(shellImage(ShellImage::AppIcon));
  ASSERT_EQ(icon.size(), QSize(32, 32));
  ASSERT_TRUE(icon.hasAlphaChannel());
  for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
    EXPECT_EQ(qAlpha(icon.pixel(corner)), 0);
  }
  EXPECT_EQ(qAlpha(icon.pixel(16, 16)), 255);
}

TEST(ShellImages, GlyphsAreWhiteOrGreenOnTransparent) {
  struct Case {
    ShellImage image;
    QRgb colour;
  };
  const Case cases[] = {
      {ShellImage::Menu, 0xFFFFFF},     {ShellImage::MenuHover, 0x80E000},
      {ShellImage::Minimise, 0xFFFFFF}, {ShellImage::MinimiseHover, 0x80E000},
      {ShellImage::Close, 0xFFFFFF},    {ShellImage::CloseHover, 0x80E000},
  };
  for (const Case& c : cases) {
    const QImage glyph =
        QImage::fromData(shellImage(c.image)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(glyph.size(), QSize(32, 32)) << static_cast<int>(c.image);
    EXPECT_EQ(qAlpha(glyph.pixel(0, 0)), 0);
    EXPECT_EQ(opaqueColours(glyph), std::set<QRgb>{c.colour}) << static_cast<int>(c.image);
  }
}

}  // namespace
}  // namespace varnik
