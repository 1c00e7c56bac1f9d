// clearing.cpp: the uniqueness-keeping clearing of a full board.
#include "core/clearing.h"

#include <array>

#include "core/solver.h"

namespace varnik {

void clearKeepingUnique(Grid& board, Random& random, int draws) {
  Cells cells = cellsOf(board);
  std::array<bool, 81> hit{};
  std::array<bool, 81> refused{};
  int target = 0;  // different cells hit by the usual draws
  int emptied = 0;
  int refusedCount = 0;
  for (int i = 0; (i < draws || emptied < target) && emptied + refusedCount < 81; ++i) {
    // Drawn 1-81, as the game always has, so the same seed clears the same cells.
    const int k = random.between(1, 81) - 1;
    const auto at = static_cast<std::size_t>(k);
    if (i < draws && !hit[at]) {
      hit[at] = true;
      ++target;
    }
    if (cells[at] == 0 || refused[at]) continue;
    const std::uint8_t digit = cells[at];
    cells[at] = 0;
    if (solveCells(cells).count == SolutionCount::One) {
      board.cell(k).value = 0;
      ++emptied;
    } else {
      cells[at] = digit;
      refused[at] = true;
      ++refusedCount;
    }
  }
}

}  // namespace varnik
