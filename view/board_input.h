// board_input.h: turns a key pressed on the board into a game operation.
#pragma once

namespace varnik {

class Game;

// A typed character ch (its code). Only the digits "0"-"9" on a selected cell that the player
// may change do anything: in the tentative mode 1-9 toggle the cell's pencil mark and 0 does
// nothing; otherwise the digit is entered, 0 emptying the cell. Everything else is dropped
// without a redraw. The tentative mode is passed in at every key, so ticking it takes effect
// at once. H, h and ? ask for the next step (下一步提示), with or without a selection.
void handleDigitKey(Game& game, int ch, bool tentativeMode);

// Keys without text that play beside the mouse.
enum class BoardKey {
  Left,
  Right,
  Up,
  Down,
  Clear,     // Delete and BackSpace: as "0"
  StepBack,  // Ctrl+Z: as 返回上一步
};

// An arrow moves the selection one cell, stopping at the board's edge; with nothing selected
// the first arrow selects row 1, column 1. It selects the cell as a click on it would, so the
// bands, the highlighted digit and the status line follow.
void handleBoardKey(Game& game, BoardKey key, bool tentativeMode);

}  // namespace varnik
