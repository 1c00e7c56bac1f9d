// rules.cpp: candidates, pencil marks and the solved / wrong tests.
#include "core/rules.h"

namespace varnik {

Occupancy Occupancy::of(const Grid& grid) {
  Occupancy occupancy;
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      const int value = grid.at(row, column).value;
      if (value >= 1 && value <= 9) occupancy.place(row, column, value);
    }
  }
  return occupancy;
}

Marks candidates(const Grid& grid, int row, int column) {
  return Occupancy::of(grid).candidates(row, column);
}

void markCandidates(Grid& grid, bool fill) {
  if (!fill) {
    for (Cell& cell : grid) cell.marks.clear();
    return;
  }
  const Occupancy occupancy = Occupancy::of(grid);
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      grid.at(row, column).marks = occupancy.candidates(row, column);
    }
  }
}

CandidatePick pickCandidate(Marks marks, Random& random) {
  CandidatePick pick;
  for (int digit = 1; digit <= 9; ++digit) {
    if (!marks.has(digit)) continue;
    if (pick.choice == 0 || random.between(1, 2) == 1) pick.choice = digit;
    ++pick.count;
  }
  return pick;
}

bool isWrong(const Grid& board, const Grid& solution, int row, int column) {
  const int value = board.at(row, column).value;
  return value > 0 && value != solution.at(row, column).value;
}

bool isSolved(const Grid& board, const Grid& solution) {
  for (int k = 0; k < 81; ++k) {
    const Cell& cell = board.cell(k);
    if (cell.given && cell.value != solution.cell(k).value) return false;
  }
  return isFilledWithoutConflict(board);
}

bool hasConflict(const Grid& board, int row, int column) {
  const int value = board.at(row, column).value;
  if (value == 0) return false;
  for (int i = 0; i < 9; ++i) {
    if (i != column && board.at(row, i).value == value) return true;
    if (i != row && board.at(i, column).value == value) return true;
  }
  const int top = boxStart(row);
  const int left = boxStart(column);
  for (int r = top; r < top + 3; ++r) {
    for (int c = left; c < left + 3; ++c) {
      if ((r != row || c != column) && board.at(r, c).value == value) return true;
    }
  }
  return false;
}

bool isFilledWithoutConflict(const Grid& board) {
  // A full board without repeats has every digit once in each row, column and box.
  const Occupancy occupancy = Occupancy::of(board);
  for (const Cell& cell : board) {
    if (cell.value == 0) return false;
  }
  for (std::size_t i = 0; i < 9; ++i) {
    if (occupancy.rows[i] != Marks::kAll || occupancy.columns[i] != Marks::kAll ||
        occupancy.boxes[i] != Marks::kAll) {
      return false;
    }
  }
  return true;
}

}  // namespace varnik
