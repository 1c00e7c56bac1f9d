// board_geometry.h: where the board's rows, columns and lines lie on its 558 x 558 drawing, and
// which cell a point of it falls on.
#pragma once

#include <array>

#include "game/game.h"

namespace varnik {

// Width and height of the board drawing, in pixels.
inline constexpr int kBoardPixels = 558;
inline constexpr int kCellPixels = 60;
// A cell's 3 x 3 pencil marks each have a square this wide.
inline constexpr int kMarkPixels = 20;

// Left pixel of column i, and top pixel of row i (0-8); the steps are 61 pixels except after the
// fourth and sixth entries, where they are 62.
inline constexpr std::array<int, 9> GridOrigins{4, 65, 126, 187, 249, 310, 372, 433, 494};
constexpr int gridOrigin(int i) {
  return GridOrigins[static_cast<std::size_t>(i)];
}

// The six 1-pixel lines between cells, for columns and rows alike.
inline constexpr std::array<int, 6> CellLineOffsets{64, 125, 248, 309, 432, 493};
// The four 4-pixel lines framing the boxes, i = 0-3.
constexpr int boxLineOffset(int i) {
  return i * 185 + 1;
}

// A hint's frame: a ring this wide, this far inside the cell's square, clear of the grid lines.
inline constexpr int kHintFrameInset = 2;
inline constexpr int kHintFrameWidth = 2;

// The selection after a press at (x, y) of the board: the column is the last one whose origin
// lies left of x, the row the last one whose origin lies above y. A coordinate in the 4-pixel
// margin keeps that part of the current selection, so the first pixel column of a cell and the
// line before it belong to the cell on the left, and anything right of or below the last origin
// belongs to the last column or row.
SelectedCell cellAt(int x, int y, SelectedCell current);

}  // namespace varnik
