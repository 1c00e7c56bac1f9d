// solver_test.cpp: the counting solver on boards with no, one and several solutions.
#include <gtest/gtest.h>

#include <string>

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
    const SolveResult result = solveCells(parseCells(c.puzzle).value());
    EXPECT_EQ(result.count, c.count) << c.name;
    if (result.count != SolutionCount::None) {
      EXPECT_TRUE(solves(result.solution, c.puzzle)) << c.name;
    }
  }
}

TEST(SolverTest, FindsTheOneSolution) {
  EXPECT_EQ(asText(solveCells(parseCells(kMinimal).value()).solution), kMinimalSolution);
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
