// shell_images_test.cpp: the embedded icon and glyphs decode to 32 x 32 images with real alpha
// in the colours the title bar expects.
#include "app/shell_images.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The largest difference of any channel of any pixel (-1 for images of different sizes). Qt's
// raster engine picks its blending code by processor, and the paths round anti-aliased edges of
// a non-white colour one step apart, so an image drawn on another machine may differ by one.
int largestChannelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  int largest = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row);
      const QRgb q = y.pixel(column, row);
      for (int shift : {0, 8, 16, 24}) {
        const int d = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        largest = std::max(largest, d);
      }
    }
  }
  return largest;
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

// Catches a changed drawing whose PNG files were not remade (README: remaking the icons).
TEST(ShellImages, MatchWhatTheIconToolDrawsNow) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QProcess tool;
  tool.start(QStringLiteral(VARNIK_ICONS_TOOL), {folder.path()});
  ASSERT_TRUE(tool.waitForFinished(30000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

  struct Case {
    ShellImage image;
    const char* file;
  };
  const Case cases[] = {
      {ShellImage::AppIcon, "app_icon.png"},
      {ShellImage::Menu, "menu.png"},
      {ShellImage::MenuHover, "menu_hover.png"},
      {ShellImage::Minimise, "minimise.png"},
      {ShellImage::MinimiseHover, "minimise_hover.png"},
      {ShellImage::Close, "close.png"},
      {ShellImage::CloseHover, "close_hover.png"},
  };
  for (const Case& c : cases) {
    for (int scale : {1, 2}) {
      QString file = QString::fromLatin1(c.file);
      if (scale == 2) file.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
      const QImage drawn(folder.filePath(file));
      const QImage embedded = QImage::fromData(shellImage(c.image, scale));
      ASSERT_FALSE(drawn.isNull()) << file.toStdString();
      EXPECT_EQ(embedded.size(), QSize(32, 32) * scale) << file.toStdString();
      EXPECT_LE(largestChannelDifference(drawn, embedded), 1)
          << file.toStdString() << " is stale: run build/varnik-icons app/resources";
    }
  }
}

// The installed theme icons are the window's icon too; both must be what the tool draws now.
TEST(ShellImages, ThemeIconsAreTheWindowIconAtEverySize) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QProcess tool;
  tool.start(QStringLiteral(VARNIK_ICONS_TOOL), {QStringLiteral("--hicolor"), folder.path(),
                                                 QStringLiteral("io.github.varnik.Sudoku")});
  ASSERT_TRUE(tool.waitForFinished(30000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

  const QIcon icon = appWindowIcon();
  for (int n : {16, 24, 32, 48, 64, 128, 256}) {
    const QString path = QStringLiteral("%1x%1/apps/io.github.varnik.Sudoku.png").arg(n);
    const QImage drawn = QImage(folder.filePath(path)).convertToFormat(QImage::Format_ARGB32);
    const QImage kept = QImage(QStringLiteral(VARNIK_SOURCE_DIR "/packaging/icons/hicolor/") + path)
                            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(n, n));
    EXPECT_EQ(kept, drawn) << path.toStdString()
                           << " is stale: run build/varnik-icons --hicolor packaging/icons/hicolor "
                              "io.github.varnik.Sudoku";
    EXPECT_EQ(icon.pixmap(QSize(n, n)).toImage().convertToFormat(QImage::Format_ARGB32), drawn)
        << n;
  }
  // The 32 px theme icon is the one on the title bar.
  EXPECT_EQ(
      QImage::fromData(shellImage(ShellImage::AppIcon)).convertToFormat(QImage::Format_ARGB32),
      icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace varnik
