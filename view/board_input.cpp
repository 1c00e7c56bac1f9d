// board_input.cpp: typed characters to digit entry or pencil marks.
#include "view/board_input.h"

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

}  // namespace varnik
