// board_renderer.h: draws the whole board of a game onto a 558 x 558 image.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

#include <array>
#include <bitset>
#include <vector>

#include "core/board.h"
#include "game/game.h"
#include "game/theme.h"

namespace varnik {

// Width and height of the board drawing, in pixels.
inline constexpr int kBoardPixels = 558;
// The six 1-pixel lines between cells, for columns and rows alike.
inline constexpr std::array<int, 6> CellLineOffsets{64, 125, 248, 309, 432, 493};
// The four 4-pixel lines framing the boxes, i = 1-4.
constexpr int boxLineOffset(int i) {
  return (i - 1) * 185 + 1;
}
inline constexpr int kCellPixels = 60;
inline constexpr int kMarkPixels = 20;
// A hint's frame: a ring this wide, this far inside the cell's square, clear of the grid lines.
inline constexpr int kHintFrameInset = 2;
inline constexpr int kHintFrameWidth = 2;

// Everything one drawing of the board shows.
struct BoardFrame {
  Grid board;
  SelectedCell selected;
  int highlightDigit = 0;
  ThemeColours theme;
  std::bitset<81> wrong;       // by flat index - 1: digits drawn in red
  std::bitset<81> hintFrames;  // by flat index - 1: cells the last hint rests on

  // The game as it stands; wrong digits are marked only while they are to be shown.
  static BoardFrame of(const Game& game, bool showWrongDigits);
};

// Draws boards. It keeps the four board fonts and every digit it has drawn as a small
// pre-rendered image, so a redraw lays out no text.
class BoardRenderer {
 public:
  BoardRenderer();

  // Draws the whole board onto the surface, which becomes a 558 x 558 RGB32 image if it is
  // not one. Returns how many cells show the highlighted digit.
  //
  // On a scaled screen (`ratio` > 1) the surface has 558 x ratio pixels a side and that device
  // pixel ratio, so it shows at 558 x 558 without being stretched: lines and bands are placed
  // in board coordinates and the digits are rasterised at the screen's own size. At ratio 1
  // the drawing is the plain 558 x 558 one.
  int render(QImage& surface, const BoardFrame& frame, qreal ratio = 1.0);
  int render(QImage& surface, const Game& game, bool showWrongDigits, qreal ratio = 1.0) {
    return render(surface, BoardFrame::of(game, showWrongDigits), ratio);
  }

 private:
  enum Face { kDigit, kHighlightDigit, kMark, kHighlightMark, kFaceCount };

  struct Glyph {
    QRgb colour;
    QImage image;   // premultiplied ARGB: the digit in its colour over transparency
    QPoint offset;  // from the top-left of the text to the image's top-left, in device pixels
  };
  struct FaceData {
    QFont font;                   // board size; it places the digits
    std::array<int, 10> width{};  // measured text width of each digit
    int height = 0;               // measured text height
    QFont deviceFont;             // the font at the current ratio; it draws the digits
    int deviceAscent = 0;
    std::array<std::vector<Glyph>, 10> glyphs;  // per digit, one per colour drawn so far
  };

  // Glyphs drawn for another ratio are dropped.
  void useRatio(qreal ratio);
  const Glyph& glyph(Face face, int digit, QRgb colour);

  std::array<FaceData, kFaceCount> m_faces;
  qreal m_ratio = 0;
};

}  // namespace varnik
