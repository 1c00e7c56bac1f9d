// board_geometry.cpp: hit-testing of the board.
#include "look/board_geometry.h"

namespace varnik {

namespace {

int lineAt(int coordinate, int current) {
  for (int i = 8; i >= 0; --i) {
    if (gridOrigin(i) < coordinate) return i;
  }
  return current;
}

}  // namespace

SelectedCell cellAt(int x, int y, SelectedCell current) {
  return {lineAt(y, current.row), lineAt(x, current.column)};
}

}  // namespace varnik
