// solver_test.cpp: the counting solver on boards with no, one and several solutions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/solver.h"
#include "grid_checks.h"

namespace varnik {
namespace {

// A minimal puzzle (no clue can go) that singles alone do not crack, and its solution.
const std::string kMinimal =
    "006000020000201030007003064005400007910000000800000900731006000000000005048700000";
const std::string kMinimalSolution =
    "386547129459261738127983564265419387914378256873625941731856492692134875548792613";

std::string withCell(std::string cells, int cell, char digit) {
  cells[static_cast<std::size_t>(cell)] = digit;
  return cells;
}

std::string asText(const Cells& cells) {
  std::string text;
  for (const std::uint8_t d : cells) text += static_cast<char>('0' + d);
  return text;
}

bool solves(const Cells& solution, const std::string& puzzle) {
  const Cells givens = parseCells(puzzle).value();
  Grid grid;
  for (int k = 0; k < 81; ++k) grid.cell(k).value = solution[static_cast<std::size_t>(k)];
  for (std::size_t i = 0; i < 81; ++i) {
    if (givens[i] != 0 && givens[i] != solution[i]) return false;
  }
  return testing::isCompleteValidGrid(grid);
}

TEST(SolverTest, CountsNoneOneOrMany) {
  const std::string solved = testing::kSolvedSignature;
  struct Case {
    std::string name;
    std::string puzzle;
    SolutionCount count;
  };
  const Case cases[] = {
      {"full valid grid", solved, SolutionCount::One},
      {"full grid with a repeat", withCell(solved, 0, '3'), SolutionCount::None},
      {"minimal puzzle", kMinimal, SolutionCount::One},
      {"minimal puzzle less one clue", withCell(kMinimal, 2, '0'), SolutionCount::Many},
      {"wrong clue that clashes with no given", withCell(kMinimal, 0, '1'), SolutionCount::None},
      {"two givens clash in a box", withCell(withCell(std::string(81, '.'), 0, '5'), 10, '5'),
       SolutionCount::None},
      {"empty board", std::string(81, '0'), SolutionCount::Many},
      // 1-3 / 3-1 at rows 4-5, columns 6 and 9 can swap.
      {"deadly rectangle emptied",
       "534678912672195348198342567859760420426850790713924856961537284287419635345286179",
       SolutionCount::Many},
      {"deadly rectangle with one corner kept",
       "534678912672195348198342567859761420426850790713924856961537284287419635345286179",
       SolutionCount::One},
  };
  for (const Case& c : cases) {
    // The search chosen for this processor and the portable one must agree.
    for (const auto solve : {solveCells, solveCellsPortable}) {
      const SolveResult result = solve(parseCells(c.puzzle).value());
      EXPECT_EQ(result.count, c.count) << c.name;
      if (result.count != SolutionCount::None) {
        EXPECT_TRUE(solves(result.solution, c.puzzle)) << c.name;
      }
    }
  }
}

TEST(SolverTest, FindsTheOneSolution) {
  EXPECT_EQ(asText(solveCells(parseCells(kMinimal).value()).solution), kMinimalSolution);
  EXPECT_EQ(asText(solveCellsPortable(parseCells(kMinimal).value()).solution), kMinimalSolution);
}

// Whether digit d may go at cell k: no peer holds it.
bool fits(const std::string& cells, int k, char d) {
  for (int o = 0; o < 81; ++o) {
    const bool peer =
        o / 9 == k / 9 || o % 9 == k % 9 || (o / 27 == k / 27 && o % 9 / 3 == k % 9 / 3);
    if (o != k && peer && cells[static_cast<std::size_t>(o)] == d) return false;
  }
  return true;
}

// Plain backtracking on the cell with the fewest candidates, counting to `limit`: slow, but too
// simple to share a fault with the solver.
int countByBacktracking(std::string& cells, int limit) {
  int best = -1;
  int bestCount = 10;
  for (int k = 0; k < 81 && bestCount > 0; ++k) {
    if (cells[static_cast<std::size_t>(k)] != '.') continue;
    int count = 0;
    for (char d = '1'; d <= '9'; ++d) count += fits(cells, k, d) ? 1 : 0;
    if (count < bestCount) {
      best = k;
      bestCount = count;
    }
  }
  if (best < 0) return 1;
  int found = 0;
  for (char d = '1'; d <= '9' && found < limit; ++d) {
    if (!fits(cells, best, d)) continue;
    cells[static_cast<std::size_t>(best)] = d;
    found += countByBacktracking(cells, limit - found);
    cells[static_cast<std::size_t>(best)] = '.';
  }
  return found;
}

// Sparse puzzles cut at random from one grid send the search deep and often have several
// solutions: a lost branch shows as a count below the true one.
TEST(SolverTest, CountsSparsePuzzlesAsBacktrackingDoes) {
  const std::string grid = testing::kSolvedSignature;
  std::minstd_rand random(7);
  for (int round = 0; round < 300; ++round) {
    std::string puzzle = grid;
    std::vector<int> cells(81);
    for (int k = 0; k < 81; ++k) cells[static_cast<std::size_t>(k)] = k;
    std::shuffle(cells.begin(), cells.end(), random);
    for (int k = 22 + round % 8; k < 81; ++k) {
      puzzle[static_cast<std::size_t>(cells[static_cast<std::size_t>(k)])] = '.';
    }
    std::string scratch = puzzle;
    const int expected = countByBacktracking(scratch, 2);
    for (const auto solve : {solveCells, solveCellsPortable}) {
      const SolveResult result = solve(parseCells(puzzle).value());
      ASSERT_EQ(static_cast<int>(result.count), expected) << puzzle;
      EXPECT_TRUE(solves(result.solution, puzzle)) << puzzle;
    }
  }
}

TEST(SolverTest, ParsesDigitsZerosAndDotsOnly) {
  const std::optional<Cells> cells = parseCells(std::string(80, '.') + "9");
  ASSERT_TRUE(cells);
  EXPECT_EQ((*cells)[80], 9);
  EXPECT_EQ((*cells)[0], 0);
  for (const std::string& bad : {std::string(80, '0'), std::string(82, '0'),
                                 std::string(80, '0') + "x", std::string(80, '0') + " "}) {
    EXPECT_FALSE(parseCells(bad)) << bad;
  }
}

}  // namespace
}  // namespace varnik
