// board_input.cpp: typed characters to digit entry or pencil marks; arrows, Delete and Ctrl+Z.
#include "view/board_input.h"

#include <algorithm>

#include "core/board.h"
#include "game/game.h"

namespace varnik {

void handleDigitKey(Game& game, int ch, bool tentativeMode) {
  if (ch == 'H' || ch == 'h' || ch == '?') {
    game.showHint();
    return;
  }
  if (ch < '0' || ch > '9') return;
  // Givens and a missing selection swallow the key before anything is redrawn.
  if (!game.selectedEditable()) return;
  const int digit = ch - '0';
  if (tentativeMode) {
    if (digit != 0) game.toggleMark(digit);
    return;
  }
  game.enterDigit(digit);
}

void handleBoardKey(Game& game, BoardKey key, bool tentativeMode) {
  switch (key) {
    case BoardKey::Clear:
      handleDigitKey(game, '0', tentativeMode);
      return;
    case BoardKey::StepBack:
      game.stepBack();
      return;
    default:
      break;
  }
  SelectedCell at = game.selectedCell();
  if (!at.any()) {
    at = {1, 1};
  } else {
    const int dx = key == BoardKey::Left ? -1 : key == BoardKey::Right ? 1 : 0;
    const int dy = key == BoardKey::Up ? -1 : key == BoardKey::Down ? 1 : 0;
    at.column = std::clamp(at.column + dx, 1, 9);
    at.row = std::clamp(at.row + dy, 1, 9);
  }
  // A point just inside the cell, so the click's hit test picks exactly this cell.
  game.selectCell(gridOrigin(at.column) + 1, gridOrigin(at.row) + 1);
}

}  // namespace varnik
