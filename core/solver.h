// solver.h: the counting solver: does a puzzle have no solution, exactly one, or more?
//
// Everything that must know whether a puzzle is sound (the deal, the hint, varnik-solve) asks
// here. The search stops at the second solution: uniqueness needs no more.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/board.h"

namespace varnik {

// 81 cells in row-major order (cell index 0-80), 0 = empty, 1-9 a digit.
using Cells = std::array<std::uint8_t, 81>;

enum class SolutionCount { None = 0, One = 1, Many = 2 };

struct SolveResult {
  SolutionCount count = SolutionCount::None;
  Cells solution{};  // the solution when count is One; the first one found when Many
};

// Counts the solutions of the cells, up to two. Givens that already clash give None.
SolveResult solveCells(const Cells& cells);

// The same by the search built for baseline processors, which solveCells runs only where the
// processor lacks the newer instructions: for checking the two against each other.
SolveResult solveCellsPortable(const Cells& cells);

// The values of a grid as cells (marks play no part).
Cells cellsOf(const Grid& grid);

// 81 characters, '1'-'9' a digit, '0' or '.' empty; nothing when malformed.
std::optional<Cells> parseCells(std::string_view line);

}  // namespace varnik
