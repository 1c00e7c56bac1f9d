// board_input.h: turns a character typed on the board into a game operation.
#pragma once

namespace varnik {

class Game;

// A typed character ch (its code). Only the digits "0"-"9" on a selected cell that the player
// may change do anything: in the tentative mode 1-9 toggle the cell's pencil mark and 0 does
// nothing; otherwise the digit is entered, 0 emptying the cell. Everything else is dropped
// without a redraw. The tentative mode is passed in at every key, so ticking it takes effect
// at once. H, h and ? ask for the next step (下一步提示), with or without a selection.
void handleDigitKey(Game& game, int ch, bool tentativeMode);

}  // namespace varnik
