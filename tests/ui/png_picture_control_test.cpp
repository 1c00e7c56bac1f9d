// png_picture_control_test.cpp: the picture control's alpha, placement and unreadable images,
// checked on grabbed pixels.
#include "ui/png_picture_control.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/png.h"

#include <memory>

namespace varnik {
namespace {

const QColor kTitleBlue(64, 133, 247);

using testing::pngOf;

// A 32 x 32 image of four 16 x 16 quadrants.
QImage quadrants(QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight) {
  QImage image(32, 32, QImage::Format_ARGB32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QColor& c =
          y < 16 ? (x < 16 ? topLeft : topRight) : (x < 16 ? bottomLeft : bottomRight);
      image.setPixelColor(x, y, c);
    }
  }
  return image;
}

// Alpha blending of a straight-alpha colour over an opaque one, one channel.
int over(int source, int alpha, int dest) {
  return (source * alpha + dest * (255 - alpha)) / 255;
}

class PictureControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = std::make_unique<QWidget>();
    parent->resize(120, 80);
    QPalette palette = parent->palette();
    palette.setColor(QPalette::Window, kTitleBlue);
    parent->setPalette(palette);
    parent->setAutoFillBackground(true);
  }

  QImage shot() {
    parent->show();
    return parent->grab().toImage();
  }

  std::unique_ptr<QWidget> parent;
  PngPictureControl control;
};

TEST_F(PictureControlTest, BlendsTheImageOverTheParentWithItsAlpha) {
  const QImage image = quadrants(QColor(200, 30, 40, 255), QColor(0, 0, 0, 0),
                                 QColor(255, 255, 255, 128), QColor(0, 0, 0, 64));
  QWidget* picture = control.Create(parent.get(), pngOf(image), 10, 12, 32, 32);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->geometry(), QRect(10, 12, 32, 32));
  const QImage s = shot();

  EXPECT_EQ(s.pixelColor(14, 16), QColor(200, 30, 40));  // opaque: the image alone
  EXPECT_EQ(s.pixelColor(34, 16), kTitleBlue);           // transparent: the parent alone
  EXPECT_EQ(s.pixelColor(5, 5), kTitleBlue);             // outside the control

  struct Case {
    QPoint at;
    QColor source;
  };
  for (const Case& c :
       {Case{{14, 36}, QColor(255, 255, 255, 128)}, Case{{34, 36}, QColor(0, 0, 0, 64)}}) {
    const QColor got = s.pixelColor(c.at);
    const int a = c.source.alpha();
    EXPECT_NEAR(got.red(), over(c.source.red(), a, kTitleBlue.red()), 1) << c.at.x();
    EXPECT_NEAR(got.green(), over(c.source.green(), a, kTitleBlue.green()), 1) << c.at.x();
    EXPECT_NEAR(got.blue(), over(c.source.blue(), a, kTitleBlue.blue()), 1) << c.at.x();
  }
}

TEST_F(PictureControlTest, BackTypeOneStretchesOtherTypesKeepTheNaturalSize) {
  const QImage image = quadrants(Qt::red, Qt::green, Qt::blue, Qt::yellow);
  struct Case {
    int backType;
    QPoint inControl;
    QColor expected;
  };
  const Case cases[] = {
      {1, {5, 5}, Qt::red},      {1, {14, 14}, Qt::yellow}, {1, {18, 4}, Qt::green},
      {1, {4, 18}, Qt::blue},    {0, {14, 14}, Qt::red},    {0, {20, 5}, Qt::green},
      {0, {23, 23}, Qt::yellow}, {2, {14, 14}, Qt::red},
  };
  for (const Case& c : cases) {
    SetUp();
    control.Create(parent.get(), pngOf(image), 12, 10, 24, 24);
    control.SetBackType(c.backType);
    const QImage s = shot();
    EXPECT_EQ(s.pixelColor(QPoint(12, 10) + c.inControl), c.expected)
        << "back type " << c.backType << " at " << c.inControl.x() << "," << c.inControl.y();
    EXPECT_EQ(s.pixelColor(12 + 24, 10), kTitleBlue);  // nothing spills past the control
  }
}

TEST_F(PictureControlTest, UnreadableBytesShowOnlyTheBackground) {
  QWidget* picture =
      control.Create(parent.get(), QByteArray("\x89PNG not really", 15), 0, 0, 32, 32);
  ASSERT_NE(picture, nullptr);
  control.SetBackType(1);
  const QImage s = shot().copy(0, 0, 32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) ASSERT_EQ(s.pixelColor(x, y), kTitleBlue) << x << "," << y;
  }
}

TEST_F(PictureControlTest, LaterCallsActOnTheLastCreatedControl) {
  const QByteArray red = pngOf(quadrants(Qt::red, Qt::red, Qt::red, Qt::red));
  const QByteArray green = pngOf(quadrants(Qt::green, Qt::green, Qt::green, Qt::green));
  QWidget* first = control.Create(parent.get(), red, 0, 0, 32, 32);
  QWidget* second = control.Create(parent.get(), {}, 50, 0, 32, 32);
  EXPECT_EQ(control.control(), second);
  control.SetBackImage(green);
  const QImage s = shot();
  EXPECT_EQ(s.pixelColor(10, 10), QColor(Qt::red));
  EXPECT_EQ(s.pixelColor(60, 10), QColor(Qt::green));
  EXPECT_EQ(first->parentWidget(), parent.get());

  EXPECT_FALSE(control.Embed(nullptr));
  EXPECT_EQ(control.Create(nullptr, red, 0, 0, 32, 32), nullptr);
}

}  // namespace
}  // namespace varnik
