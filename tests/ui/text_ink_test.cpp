// text_ink_test.cpp: the Qt face's text, measured: where the reference figures of
// tests/support/text_ink.h come from (the Win32 face's text is held to them), and a check that
// they still hold here. Prints what it measures, for updating the table.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "tests/support/text_ink.h"
#include "ui/text_font.h"
#include "view/fonts.h"
#include "view/qt_colour.h"

namespace varnik {
namespace {

testing::TextInk drawnInk(const testing::TextInkCase& c) {
  QImage image(testing::kInkWidth, testing::kInkHeight, QImage::Format_RGB32);
  image.fill(toQColor(c.background));
  {
    QPainter painter(&image);
    painter.setFont(textFont(c.textPixels));
    painter.setPen(toQColor(c.colour));
    painter.drawText(
        QRect(testing::kInkMargin, testing::kInkMargin, testing::kInkWidth, testing::kInkHeight),
        Qt::AlignLeft | Qt::AlignTop,
        QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())));
  }
  return testing::measureInk(c.colour, c.background, [&image](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
  });
}

TEST(TextInk, TheQtFaceStillDrawsTheReferenceFigures) {
  ASSERT_TRUE(pinFonts()) << "the text face is missing";
  for (const auto& c : testing::kTextInkCases) {
    const testing::TextInk ink = drawnInk(c);
    std::cout << c.what << ": {" << ink.width << ", " << ink.height << ", " << ink.ink << ", "
              << ink.full << "}\n";
    EXPECT_NEAR(ink.width, c.qt.width, 1) << c.what;
    EXPECT_NEAR(ink.height, c.qt.height, 1) << c.what;
    EXPECT_NEAR(ink.ink, c.qt.ink, c.qt.ink / 20 + 2) << c.what;
    EXPECT_NEAR(ink.full, c.qt.full, c.qt.full / 20 + 2) << c.what;
  }
}

}  // namespace
}  // namespace varnik
