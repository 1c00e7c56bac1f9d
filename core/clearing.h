// clearing.h: empties cells of a full board to make a puzzle that keeps exactly one solution.
#pragma once

#include "core/board.h"
#include "core/random.h"

namespace varnik {

// Empties cells of a full board by `draws` random draws of a cell (a number 1-81 is drawn, the
// cell is that number less one), never so that its digits allow more than one solution.
//
// The rule, and why: the game has always emptied cells by independent draws, a cell drawn twice
// being emptied once; the number of different cells the draws hit is how many cells the grade
// leaves empty, and that number is kept. A drawn cell that cannot go without a second solution
// appearing is refused: it keeps its digit, and drawing goes on past the usual number of draws
// until as many cells are empty as the draws hit, or every digit left is refused. A refused cell
// stays refused (emptying more cells never brings uniqueness back), so it is not checked again.
// While no draw is refused the puzzle is the one the draws always gave. The board must hold a
// complete valid grid on entry; marks are left alone.
void clearKeepingUnique(Grid& board, Random& random, int draws);

}  // namespace varnik
