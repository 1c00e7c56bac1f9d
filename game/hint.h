// hint.h: the next step for the board as it stands (下一步提示).
//
// A hint never fills anything in: it points at one cell and says why. Its order of concerns: a
// finished board needs nothing; a digit that cannot stand is named first; a puzzle the player
// typed in that has no solution or more than one is called so; otherwise the logical solver runs
// from the board to its next placement. Candidates follow from the digits on the board by the
// rule, never from the player's pencil marks.
#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"

namespace varnik {

enum class HintKind {
  Finished,       // the board is full and breaks no rule
  WrongDigit,     // a digit contradicts the solution (or leaves the own puzzle unsolvable)
  NoSolution,     // the own puzzle cannot be solved, and no single digit is to blame
  ManySolutions,  // the own puzzle has more than one solution
  Step,           // the logical solver places a digit
  Exhausted,      // the techniques run out: one cell and its digit from the solution
};

struct Hint {
  HintKind kind = HintKind::Finished;
  int cell = -1;            // the cell to select, 0-80; -1 = none
  int digit = 0;            // the wrong digit, or the digit the cell takes
  std::bitset<81> framed;   // by cell: every cell the step rests on
  std::string explanation;  // a Step's: the solver's explanations, one line per step (UTF-8)
};

// The hint for a board. solution is the stored solution of a generated game and is not read for
// the player's own puzzle (ownPuzzle), whose solution is worked out here. newestFirst lists
// filled cells (0-80) from the most recently entered: in an own puzzle without a solution
// the newest digit whose removal alone makes the board solvable is the one named (cells not
// listed come after, in cell order).
Hint computeHint(const Grid& board, const Grid& solution, bool ownPuzzle,
                 const std::vector<int>& newestFirst = {});

}  // namespace varnik
