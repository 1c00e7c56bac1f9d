// skinned_button_test.cpp: the skinned button's colours and images per state, its click signal,
// cursor, and the rounded-corner mask.
#include "ui/skinned_button.h"

#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/png.h"

namespace varnik {
namespace {

const QColor kTitleBlue(64, 133, 247);
const QColor kGreen(128, 224, 0);

QByteArray solidPng(QColor colour) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 8; y < 24; ++y) {
    for (int x = 8; x < 24; ++x) image.setPixelColor(x, y, colour);
  }
  return testing::pngOf(image);
}

void hover(QWidget* w) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(w, &enter);
}

bool containsColour(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

enum class State { Normal, Hover, Pressed };

// Puts the button into the state, grabs it and leaves it in its normal state again.
QImage grabIn(SkinnedButton& b, State state) {
  if (state != State::Normal) hover(&b);
  if (state == State::Pressed) QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
  const QImage image = b.grab().toImage();
  if (state == State::Pressed) QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&b, &leave);
  return image;
}

TEST(SkinnedButton, PaintsTheColourPairOfEachState) {
  SkinnedButton b;
  b.setText(QStringLiteral("选择难度"));
  b.resize(96, 38);
  const ButtonColours normal{QColor(255, 255, 255), QColor(0, 114, 168)};
  const ButtonColours over{QColor(255, 255, 0), QColor(107, 182, 182)};
  const ButtonColours pressed{QColor(0, 0, 0), QColor(200, 100, 50)};
  b.setColours(normal, over, pressed);
  b.show();

  struct Case {
    State state;
    ButtonColours expected;
  };
  for (const Case& c :
       {Case{State::Normal, normal}, Case{State::Hover, over}, Case{State::Pressed, pressed}}) {
    const QImage image = grabIn(b, c.state);
    EXPECT_EQ(image.pixelColor(2, 2), c.expected.background);
    EXPECT_EQ(image.pixelColor(93, 35), c.expected.background);
    EXPECT_TRUE(containsColour(image.copy(20, 5, 56, 28), c.expected.text));
  }
  EXPECT_FALSE(b.isDown());
}

TEST(SkinnedButton, NormalColoursCanChangeAlone) {
  SkinnedButton b;
  b.resize(96, 38);
  b.show();
  b.setNormalColours({Qt::white, QColor(188, 0, 0)});
  EXPECT_EQ(grabIn(b, State::Normal).pixelColor(2, 2), QColor(188, 0, 0));
  EXPECT_EQ(grabIn(b, State::Hover).pixelColor(2, 2), QColor(107, 182, 182));
}

TEST(SkinnedButton, ShowsTheSecondImageOnlyUnderTheMouse) {
  SkinnedButton b;
  b.resize(32, 34);
  const ButtonColours white{Qt::white, kTitleBlue};
  b.setColours(white, {kGreen, kTitleBlue}, white);
  b.setStateImages(solidPng(Qt::white), solidPng(kGreen));
  b.show();

  struct Case {
    State state;
    QColor glyph;
  };
  for (const Case& c : {Case{State::Normal, Qt::white}, Case{State::Hover, kGreen},
                        Case{State::Pressed, Qt::white}}) {
    const QImage image = grabIn(b, c.state);
    // The 32 x 32 image is centred: one row of background above it.
    EXPECT_EQ(image.pixelColor(16, 17), c.glyph);
    EXPECT_EQ(image.pixelColor(16, 8), kTitleBlue);
    EXPECT_EQ(image.pixelColor(16, 9), c.glyph);
    EXPECT_EQ(image.pixelColor(0, 0), kTitleBlue);
  }
}

TEST(SkinnedButton, ClicksWithTheLeftButtonAndShowsAHand) {
  SkinnedButton b;
  b.resize(96, 38);
  b.show();
  QSignalSpy clicks(&b, &QAbstractButton::clicked);
  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(48, 19));
  QTest::mouseClick(&b, Qt::RightButton, {}, QPoint(48, 19));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);
}

TEST(RoundCorners, CutsTheCornersOnlyOfRoundedControls) {
  SkinnedButton rounded;
  rounded.resize(96, 38);
  roundCorners(&rounded, 4);
  SkinnedButton square;
  square.resize(96, 38);

  const QRegion mask = rounded.mask();
  for (QPoint corner : {QPoint(0, 0), QPoint(95, 0), QPoint(0, 37), QPoint(95, 37)}) {
    EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
  }
  for (QPoint inside : {QPoint(2, 0), QPoint(0, 2), QPoint(93, 0), QPoint(95, 35), QPoint(48, 0),
                        QPoint(0, 19), QPoint(95, 19), QPoint(48, 37), QPoint(48, 19)}) {
    EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
  }
  EXPECT_FALSE(mask.contains(QPoint(96, 19)));
  EXPECT_TRUE(square.mask().isEmpty());

  // Rendering honours the mask: the cut corner stays transparent.
  QImage image(96, 38, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  rounded.render(&image);
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(image.pixelColor(48, 1), QColor(0, 114, 168));
}

}  // namespace
}  // namespace varnik
