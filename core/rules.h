// rules.h: the one rule of Sudoku the game applies (which digits a cell may still take), pencil
// marks filled from it, and the tests of a board against a solution or against the rule.
#pragma once

#include <array>
#include <cstdint>

#include "core/board.h"
#include "core/random.h"

namespace varnik {

// Which digits each row, column and box already holds, as bits 1-9; index 0-8.
struct Occupancy {
  std::array<std::uint16_t, 9> rows{};
  std::array<std::uint16_t, 9> columns{};
  std::array<std::uint16_t, 9> boxes{};

  static Occupancy of(const Grid& grid);

  // Digit d is a candidate of (row, column) when no cell of its row, column or box holds d.
  // The cell itself is not left out, so a filled cell never has its own digit as a candidate.
  Marks candidates(int row, int column) const {
    const auto used = rows[static_cast<std::size_t>(row)] |
                      columns[static_cast<std::size_t>(column)] |
                      boxes[static_cast<std::size_t>(boxIndex(row, column))];
    return Marks::fromBits(static_cast<std::uint16_t>(Marks::kAll & ~used));
  }
  void place(int row, int column, int digit) {
    const auto bit = static_cast<std::uint16_t>(1U << digit);
    rows[static_cast<std::size_t>(row)] |= bit;
    columns[static_cast<std::size_t>(column)] |= bit;
    boxes[static_cast<std::size_t>(boxIndex(row, column))] |= bit;
  }
};

Marks candidates(const Grid& grid, int row, int column);

// Sets every mark of every cell: with fill, each cell (filled or not) gets exactly its candidate
// set; without, every mark is cleared.
void markCandidates(Grid& grid, bool fill);

struct CandidatePick {
  int count = 0;   // marks set
  int choice = 0;  // one of them at random, 0 when none is set
};

// Walks digits 1-9: the first set mark is taken without a draw, each later one replaces the
// choice when a random integer in [1, 2] is 1. With three marks the picks are 1/4, 1/4, 1/2.
CandidatePick pickCandidate(Marks marks, Random& random);

// A digit that differs from the stored solution of a generated game.
bool isWrong(const Grid& board, const Grid& solution, int row, int column);
// Solved by the rule: full, no repeat in any row, column or box, and every given still holds the
// solution's digit. A puzzle with more than one solution is solved by any of them, so the rest of
// the solution is not compared.
bool isSolved(const Grid& board, const Grid& solution);

// Against the rule alone, for a puzzle the player typed in: a digit repeated in its row, column
// or box, and a board filled with no such repeat.
bool hasConflict(const Grid& board, int row, int column);
bool isFilledWithoutConflict(const Grid& board);

}  // namespace varnik
