// board_render_test.cpp: pixels of the board drawing.
#include "view/board_renderer.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/tick_clock.h"
#include "game/game.h"
#include "tests/support/recording_screen.h"
#include "tests/view/pixels.h"
#include "view/fonts.h"
#include "view/qt_colour.h"

namespace varnik {
namespace {

using test::cellRect;
using test::countColour;
using test::countInk;
using test::inkBox;
using test::markRect;
using test::pixel;

constexpr Colour kWhite = rgb(255, 255, 255);

BoardFrame emptyFrame(Theme theme = Theme::Green) {
  BoardFrame frame;
  layOutCells(frame.board);
  frame.theme = themeColours(theme);
  return frame;
}

void put(BoardFrame& frame, int row, int column, int value, bool given) {
  Cell& cell = frame.board.at(row, column);
  cell.value = value;
  cell.editable = given ? 0 : 1;
}

class BoardRender : public ::testing::Test {
 protected:
  // Before the fixture's renderer measures its fonts.
  static void SetUpTestSuite() { pinFonts(); }
  void SetUp() override { ASSERT_TRUE(pinFonts()); }

  QImage draw(const BoardFrame& frame) {
    QImage image;
    lastCount = renderer.render(image, frame);
    return image;
  }

  BoardRenderer renderer;
  int lastCount = -1;
};

// Without the substitutes every machine would draw in a sans face of its own choosing.
TEST_F(BoardRender, PinnedFontsResolveToTheirSubstitutes) {
  EXPECT_TRUE(
      QFontInfo(QFont(QString::fromUtf8(kBoardFontFamily))).family().startsWith("URW Gothic"));
  const QFontInfo text(QGuiApplication::font());
  EXPECT_TRUE(text.family().startsWith("Noto Sans CJK SC")) << text.family().toStdString();
  EXPECT_EQ(text.pixelSize(), kTextFontPixels);
}

class BoardRenderTheme : public BoardRender, public ::testing::WithParamInterface<Theme> {};

TEST_P(BoardRenderTheme, GridLinesAtTheirOffsetsInThemeColours) {
  const ThemeColours theme = themeColours(GetParam());
  const QImage image = draw(emptyFrame(GetParam()));
  ASSERT_EQ(image.size(), QSize(558, 558));

  // Column and row 30 cross no line and no cell ink.
  for (int p : CellLineOffsets) {
    EXPECT_EQ(pixel(image, p, 30), theme.cellLineColour) << p;
    EXPECT_EQ(pixel(image, 30, p), theme.cellLineColour) << p;
    EXPECT_EQ(pixel(image, p - 1, 30), kWhite) << p;
    EXPECT_EQ(pixel(image, p + 1, 30), kWhite) << p;
    EXPECT_EQ(pixel(image, 30, p + 1), kWhite) << p;
  }
  for (int i = 1; i <= 4; ++i) {
    const int q = boxLineOffset(i);
    for (int x = std::max(q - 2, 0); x <= q + 1; ++x) {
      EXPECT_EQ(pixel(image, x, 30), theme.boxLineColour) << q;
      EXPECT_EQ(pixel(image, 30, x), theme.boxLineColour) << q;
    }
    if (q - 3 >= 0) {
      EXPECT_EQ(pixel(image, q - 3, 30), kWhite) << q;
    }
    if (q + 2 < 558) {
      EXPECT_EQ(pixel(image, q + 2, 30), kWhite) << q;
    }
  }
  // The outer box lines frame the board right into its corners.
  EXPECT_EQ(pixel(image, 0, 0), theme.boxLineColour);
  EXPECT_EQ(pixel(image, 557, 557), theme.boxLineColour);
  EXPECT_EQ(pixel(image, 30, 30), kWhite);
}

TEST_P(BoardRenderTheme, BandsOfSelectedRowAndColumnInBandColour) {
  const ThemeColours theme = themeColours(GetParam());
  BoardFrame frame = emptyFrame(GetParam());
  frame.selected = {5, 2};  // column 5 (x 249-308), row 2 (y 65-124)
  const QImage image = draw(frame);

  const Colour band = theme.bandColour;
  EXPECT_EQ(pixel(image, 30, 65), band);
  EXPECT_EQ(pixel(image, 30, 124), band);
  EXPECT_EQ(pixel(image, 553, 100), band);
  EXPECT_EQ(pixel(image, 249, 30), band);
  EXPECT_EQ(pixel(image, 308, 30), band);
  EXPECT_EQ(pixel(image, 280, 540), band);
  EXPECT_EQ(pixel(image, 280, 100), band);  // the crossing
  // The thin lines on either side and the box lines are drawn over the bands.
  EXPECT_EQ(pixel(image, 30, 64), theme.cellLineColour);
  EXPECT_EQ(pixel(image, 30, 125), theme.cellLineColour);
  EXPECT_EQ(pixel(image, 248, 30), theme.cellLineColour);
  EXPECT_EQ(pixel(image, 309, 30), theme.cellLineColour);
  EXPECT_EQ(pixel(image, 185, 100), theme.boxLineColour);
  EXPECT_EQ(pixel(image, 280, 186), theme.boxLineColour);
  // Outside the two bands the board stays white.
  EXPECT_EQ(pixel(image, 30, 30), kWhite);
  EXPECT_EQ(pixel(image, 400, 400), kWhite);
  // Each band is 60 pixels across the board, less the 6 thin and 15 visible box-line pixels
  // that cross it; the lines meet neither band where they overlap.
  EXPECT_EQ(countColour(image, image.rect(), band), 2 * 60 * (558 - 6 - 15) - 60 * 60);
}

INSTANTIATE_TEST_SUITE_P(Themes, BoardRenderTheme, ::testing::ValuesIn(kThemes));

TEST_F(BoardRender, NoBandsUnlessColumnAndRowAreSelected) {
  for (const SelectedCell selected : {SelectedCell{0, 0}, SelectedCell{5, 0}, SelectedCell{0, 5}}) {
    BoardFrame frame = emptyFrame();
    frame.selected = selected;
    const QImage image = draw(frame);
    EXPECT_EQ(countColour(image, image.rect(), frame.theme.bandColour), 0)
        << selected.column << "/" << selected.row;
  }
}

TEST_F(BoardRender, GivenAndUserDigitsInTheirColours) {
  BoardFrame frame = emptyFrame();
  put(frame, 1, 1, 5, true);
  put(frame, 1, 2, 6, false);
  const QImage image = draw(frame);
  const ThemeColours& theme = frame.theme;

  EXPECT_GT(countColour(image, cellRect(1, 1), theme.givenDigitColour), 40);
  EXPECT_EQ(countColour(image, cellRect(1, 1), theme.userDigitColour), 0);
  EXPECT_GT(countColour(image, cellRect(1, 2), theme.userDigitColour), 40);
  EXPECT_EQ(countColour(image, cellRect(1, 2), theme.givenDigitColour), 0);
}

TEST_F(BoardRender, DigitsAreCentredInTheirCells) {
  BoardFrame frame = emptyFrame();
  for (int d = 1; d <= 9; ++d) put(frame, d, d, d, true);
  const QImage image = draw(frame);
  for (int d = 1; d <= 9; ++d) {
    // Inside the lines that border the cell.
    const QRect inside = cellRect(d, d).adjusted(3, 3, -3, -3);
    const QRect ink = inkBox(image, inside, kWhite);
    ASSERT_FALSE(ink.isEmpty()) << d;
    EXPECT_TRUE(inside.adjusted(4, 4, -4, -4).contains(ink)) << d;
    EXPECT_NEAR(ink.center().x(), inside.center().x(), 2) << d;
    EXPECT_NEAR(ink.center().y(), inside.center().y(), 2) << d;
  }
}

TEST_F(BoardRender, WrongDigitsRedForGivenAndUserCellsAlike) {
  BoardFrame frame = emptyFrame();
  put(frame, 3, 3, 8, true);
  put(frame, 7, 4, 2, false);
  frame.wrong.set(static_cast<std::size_t>(flatIndex(3, 3) - 1));
  frame.wrong.set(static_cast<std::size_t>(flatIndex(7, 4) - 1));
  const QImage image = draw(frame);

  for (const QRect cell : {cellRect(3, 3), cellRect(7, 4)}) {
    EXPECT_GT(countColour(image, cell, kWrongDigitColour), 40);
    EXPECT_EQ(countColour(image, cell, frame.theme.givenDigitColour), 0);
    EXPECT_EQ(countColour(image, cell, frame.theme.userDigitColour), 0);
  }
}

// Red comes from the game's own judgement, and only while the box is ticked.
TEST_F(BoardRender, GameWrongDigitRedOnlyWhileShown) {
  testing::RecordingScreen screen;
  FixedTickClock clock(42);
  Game game(screen, clock);
  game.startGrade(5);
  int k = 1;
  while (game.board().cell(k).value != 0) ++k;
  const int row = rowOfFlat(k);
  const int column = columnOfFlat(k);
  const int wrongDigit = game.solution().cell(k).value % 9 + 1;
  game.selectCell(gridOrigin(column) + 30, gridOrigin(row) + 30);
  game.enterDigit(wrongDigit);
  ASSERT_TRUE(game.isWrong(row, column));

  QImage shown;
  renderer.render(shown, game, true);
  QImage hidden;
  renderer.render(hidden, game, false);

  EXPECT_GT(countColour(shown, cellRect(row, column), kWrongDigitColour), 40);
  EXPECT_EQ(countColour(hidden, cellRect(row, column), kWrongDigitColour), 0);
  EXPECT_GT(countColour(hidden, cellRect(row, column), game.theme().userDigitColour), 40);
  // Nothing else on the board is wrong.
  EXPECT_EQ(countColour(shown, shown.rect(), kWrongDigitColour),
            countColour(shown, cellRect(row, column), kWrongDigitColour));
}

TEST_F(BoardRender, MarksOnlyInEmptyCellsEachInItsSquare) {
  BoardFrame frame = emptyFrame();
  for (int d : {1, 5, 9}) frame.board.at(5, 5).marks.set(d, true);
  put(frame, 2, 2, 3, true);
  const QImage withoutMarks = draw(frame);
  for (int d = 1; d <= 9; ++d) frame.board.at(2, 2).marks.set(d, true);
  const QImage image = draw(frame);

  for (int j = 1; j <= 3; ++j) {
    for (int k = 1; k <= 3; ++k) {
      const QRect square = markRect(5, 5, j, k);
      const int d = (j - 1) * 3 + k;
      if (d == 1 || d == 5 || d == 9) {
        EXPECT_GT(countInk(image, square, kWhite), 10) << d;
        EXPECT_GE(countColour(image, square, frame.theme.markColour), 1) << d;
      } else {
        EXPECT_EQ(countInk(image, square, kWhite), 0) << d;
      }
    }
  }
  // A cell with a digit never shows its marks.
  EXPECT_EQ(image.copy(cellRect(2, 2)), withoutMarks.copy(cellRect(2, 2)));
}

TEST_F(BoardRender, HighlightDigitLargerAndBoldAndCounted) {
  BoardFrame frame = emptyFrame();
  put(frame, 1, 1, 5, true);
  put(frame, 2, 2, 5, false);
  put(frame, 3, 3, 6, true);
  frame.board.at(5, 5).marks.set(5, true);
  frame.board.at(5, 5).marks.set(6, true);
  const QImage plain = draw(frame);
  EXPECT_EQ(lastCount, 0);
  frame.highlightDigit = 5;
  const QImage highlighted = draw(frame);
  EXPECT_EQ(lastCount, 2);

  for (const QRect area : {cellRect(1, 1), cellRect(2, 2), markRect(5, 5, 2, 2)}) {
    const QRect before = inkBox(plain, area, kWhite);
    const QRect after = inkBox(highlighted, area, kWhite);
    EXPECT_GT(after.height(), before.height());
    EXPECT_GT(after.width(), before.width());
    // Bold strokes: noticeably more ink than the size alone would give.
    const double scale = double(after.height()) / before.height();
    EXPECT_GT(countInk(highlighted, area, kWhite),
              1.1 * scale * scale * countInk(plain, area, kWhite));
  }
  // Other digits and marks are drawn as before.
  for (const QRect area : {cellRect(3, 3), markRect(5, 5, 2, 3)}) {
    EXPECT_EQ(highlighted.copy(area), plain.copy(area));
  }
}

// A hint frames its cells with a ring inside each cell's square; nothing else changes.
TEST_F(BoardRender, HintFramesRingTheirCellsAndTouchNothingElse) {
  BoardFrame frame = emptyFrame();
  frame.selected = {5, 5};
  put(frame, 1, 1, 7, true);
  frame.board.at(9, 3).marks.set(1, true);
  const QImage plain = draw(frame);
  const std::pair<int, int> framed[] = {{1, 1}, {5, 5}, {9, 3}, {4, 9}};
  for (const auto& [row, column] : framed) {
    frame.hintFrames.set(static_cast<std::size_t>(flatIndex(row, column) - 1));
  }
  const QImage hinted = draw(frame);

  for (const auto& [row, column] : framed) {
    SCOPED_TRACE(::testing::Message() << row << "," << column);
    const QRect ring = cellRect(row, column).adjusted(2, 2, -2, -2);  // 56 x 56
    const QRect inside = ring.adjusted(2, 2, -2, -2);                 // 52 x 52
    EXPECT_EQ(countColour(hinted, ring, kHintFrameColour), 56 * 56 - 52 * 52);
    EXPECT_EQ(countColour(hinted, inside, kHintFrameColour), 0);
    for (const QPoint p :
         {ring.topLeft(), ring.bottomRight(), QPoint(ring.left() + 1, ring.center().y()),
          QPoint(ring.center().x(), ring.bottom() - 1)}) {
      EXPECT_EQ(pixel(hinted, p.x(), p.y()), kHintFrameColour) << p.x() << "," << p.y();
    }
    EXPECT_EQ(hinted.copy(inside), plain.copy(inside));
    // Just outside the ring, the square shows what it showed before.
    EXPECT_EQ(pixel(hinted, ring.left() - 1, ring.top() - 1),
              pixel(plain, ring.left() - 1, ring.top() - 1));
  }
  // Outside the framed squares, the drawing is the one without a hint, pixel for pixel.
  QImage masked = hinted.copy();
  QImage plainMasked = plain.copy();
  for (const auto& [row, column] : framed) {
    QPainter(&masked).fillRect(cellRect(row, column), Qt::black);
    QPainter(&plainMasked).fillRect(cellRect(row, column), Qt::black);
  }
  EXPECT_EQ(masked, plainMasked);
  EXPECT_EQ(countColour(hinted, hinted.rect(), kHintFrameColour), 4 * (56 * 56 - 52 * 52));
}

TEST_F(BoardRender, EachDrawingStartsFromAClearBoardAndLeavesSharedCopiesAlone) {
  BoardFrame busy = emptyFrame();
  busy.selected = {2, 2};
  for (int d = 1; d <= 9; ++d) put(busy, d, 10 - d, d, d % 2 == 0);
  busy.board.at(1, 1).marks.set(4, true);
  const BoardFrame quiet = emptyFrame(Theme::Blue);

  QImage surface = draw(busy);
  const QImage shownBefore = surface;
  const QImage busyCopy = shownBefore.copy();
  renderer.render(surface, quiet);

  EXPECT_EQ(surface, draw(quiet));
  EXPECT_EQ(shownBefore, busyCopy);
}

// On a screen scaled by 2 the board gets twice the pixels instead of being stretched: the
// grid and bands land where a 2x enlargement of the plain drawing puts them, and every digit
// and mark is its text drawn directly at twice the font size, at twice its place in the cell.
TEST_F(BoardRender, AtRatioTwoEqualsADirectDrawingAtDoubleSize) {
  BoardFrame frame = emptyFrame();
  frame.selected = {6, 4};
  frame.highlightDigit = 7;
  struct Digit {
    int row, column, value;
    bool given;
  };
  const Digit digits[] = {{4, 6, 7, true}, {1, 9, 3, false}, {9, 9, 7, false}, {5, 1, 8, true}};
  for (const Digit& d : digits) put(frame, d.row, d.column, d.value, d.given);
  frame.board.at(9, 1).marks.set(2, true);  // a plain mark
  frame.board.at(2, 2).marks.set(7, true);  // a highlighted one
  frame.wrong.set(static_cast<std::size_t>(flatIndex(5, 1) - 1));

  QImage scaled;
  renderer.render(scaled, frame, 2.0);
  ASSERT_EQ(scaled.size(), QSize(2 * kBoardPixels, 2 * kBoardPixels));
  EXPECT_EQ(scaled.devicePixelRatio(), 2.0);
  EXPECT_EQ(scaled.deviceIndependentSize(), QSizeF(kBoardPixels, kBoardPixels));

  BoardFrame bare = frame;
  for (Cell& cell : bare.board) {
    cell.value = 0;
    cell.marks = {};
  }
  QImage expected = draw(bare).scaled(scaled.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  {
    QPainter painter(&expected);
    // Places come from the board-size font, as at ratio 1; the text is drawn at twice the size.
    const auto text = [&painter](int left, int top, int square, int digit, int points, bool bold,
                                 QRgb colour) {
      QFont font(QString::fromUtf8(kBoardFontFamily));
      font.setPixelSize((points * 96 + 36) / 72);
      font.setWeight(bold ? QFont::Bold : QFont::Normal);
      const QFontMetrics metrics(font);
      const QString label = QString::number(digit);
      const int x = static_cast<int>(left + (square - metrics.horizontalAdvance(label)) / 2.0);
      const int y = static_cast<int>(top + (square - metrics.height()) / 2.0);
      font.setPixelSize(2 * font.pixelSize());
      painter.setFont(font);
      painter.setPen(QColor::fromRgb(colour));
      painter.drawText(QPoint(2 * x, 2 * y + QFontMetrics(font).ascent()), label);
    };
    const ThemeColours& theme = frame.theme;
    const auto qrgb = [](Colour c) { return toQColor(c).rgb(); };
    for (const Digit& d : digits) {
      const Cell& cell = frame.board.at(d.row, d.column);
      const bool wrong = frame.wrong.test(static_cast<std::size_t>(flatIndex(d.row, d.column) - 1));
      const Colour colour =
          wrong ? kWrongDigitColour : (d.given ? theme.givenDigitColour : theme.userDigitColour);
      const bool high = d.value == frame.highlightDigit;
      text(cell.origin.left, cell.origin.top, kCellPixels, d.value, high ? 35 : 30, high,
           qrgb(colour));
    }
    const Cell& plainMark = frame.board.at(9, 1);
    text(plainMark.origin.left + 20, plainMark.origin.top, kMarkPixels, 2, 10, false,
         qrgb(theme.markColour));
    const Cell& highMark = frame.board.at(2, 2);
    text(highMark.origin.left, highMark.origin.top + 40, kMarkPixels, 7, 12, true,
         qrgb(theme.markColour));
  }
  // Digits match to the pixel. Marks are so small that compositing their cached image differs
  // from drawing the text in place by a few levels at the edges; their shape and place still
  // have to match.
  const QRect markSquares[] = {QRect(2 * (gridOrigin(1) + 20), 2 * gridOrigin(9), 40, 40),
                               QRect(2 * gridOrigin(2), 2 * (gridOrigin(2) + 40), 40, 40)};
  int worst = 0;
  for (int y = 0; y < scaled.height(); ++y) {
    for (int x = 0; x < scaled.width(); ++x) {
      const QRgb got = scaled.pixel(x, y);
      const QRgb want = expected.pixel(x, y);
      if (got == want) continue;
      const bool inMark = std::any_of(std::begin(markSquares), std::end(markSquares),
                                      [&](const QRect& r) { return r.contains(x, y); });
      ASSERT_TRUE(inMark) << "pixel " << x << "," << y;
      worst = std::max({worst, std::abs(qRed(got) - qRed(want)),
                        std::abs(qGreen(got) - qGreen(want)), std::abs(qBlue(got) - qBlue(want))});
    }
  }
  EXPECT_LE(worst, 16);

  // And back at ratio 1 the drawing is the plain one again.
  QImage plain = scaled;
  renderer.render(plain, frame, 1.0);
  EXPECT_EQ(plain.devicePixelRatio(), 1.0);
  EXPECT_EQ(plain, draw(frame));
}

}  // namespace
}  // namespace varnik
