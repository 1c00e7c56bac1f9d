// rules_test.cpp: the candidate rule, pencil marks, pickCandidate and the board tests.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "core/rules.h"
#include "grid_checks.h"

namespace varnik {
namespace {

using testing::gridFrom;
using testing::kSolvedSignature;

TEST(RulesTest, ClearingLeavesNoMarkWhateverTheGridHolds) {
  Grid grid = gridFrom(kSolvedSignature);
  grid.at(1, 1).value = 0;
  for (Cell& cell : grid) cell.marks = Marks::fromBits(Marks::kAll);
  markCandidates(grid, false);
  for (const Cell& cell : grid) EXPECT_TRUE(cell.marks.empty());
}

TEST(RulesTest, EmptyGridHasEveryCandidateEverywhere) {
  Grid grid;
  markCandidates(grid, true);
  for (const Cell& cell : grid) EXPECT_EQ(cell.marks.count(), 9);
}

TEST(RulesTest, CompleteValidGridHasNoCandidate) {
  Grid grid = gridFrom(kSolvedSignature);
  markCandidates(grid, true);
  for (const Cell& cell : grid) EXPECT_TRUE(cell.marks.empty());
}

TEST(RulesTest, CandidatesExcludeRowColumnAndBox) {
  struct Case {
    const char* name;
    std::string signature;
    int row, column;
    std::uint16_t expected;  // bits 1-9
  };
  std::string rowOfEight(81, '0');
  rowOfEight.replace(0, 8, "12345678");
  std::string spread(81, '0');
  spread[cellIndex(4, 0)] = '1';  // same row
  spread[cellIndex(8, 4)] = '2';  // same column
  spread[cellIndex(3, 5)] = '3';  // same box
  spread[cellIndex(0, 0)] = '4';  // unrelated
  std::string selfFilled(81, '0');
  selfFilled[cellIndex(2, 2)] = '6';
  const Case cases[] = {
      {"row of 1-8 leaves 9", rowOfEight, 0, 8, 1U << 9},
      {"row, column and box exclude", spread, 4, 4, Marks::kAll & ~(2U | 4U | 8U)},
      {"a filled cell lacks its own digit", selfFilled, 2, 2, Marks::kAll & ~(1U << 6)},
  };
  for (const auto& c : cases) {
    const Grid grid = gridFrom(c.signature);
    EXPECT_EQ(candidates(grid, c.row, c.column).bits(), c.expected) << c.name;
  }
}

TEST(RulesTest, PickCandidateDrawsNothingForNoneOrOneMark) {
  FixedTickClock clock(5);
  Random random(clock);
  random.reseed();
  EXPECT_EQ(pickCandidate(Marks{}, random).count, 0);
  EXPECT_EQ(pickCandidate(Marks{}, random).choice, 0);
  Marks one;
  one.set(6, true);
  const CandidatePick pick = pickCandidate(one, random);
  EXPECT_EQ(pick.count, 1);
  EXPECT_EQ(pick.choice, 6);
  EXPECT_EQ(random.draws(), 0U);
}

TEST(RulesTest, PickCandidateFavoursTheLastOfThree) {
  Marks marks;
  for (int d : {2, 5, 9}) marks.set(d, true);
  FixedTickClock clock(0);
  Random random(clock);
  std::array<int, 10> picked{};
  constexpr int kRuns = 40000;
  for (int i = 0; i < kRuns; ++i) {
    clock.set(static_cast<std::uint32_t>(i * 7919));
    random.reseed();
    const std::uint64_t before = random.draws();
    const CandidatePick pick = pickCandidate(marks, random);
    ASSERT_EQ(pick.count, 3);
    ASSERT_EQ(random.draws() - before, 2U);  // one draw for each mark after the first
    ++picked[static_cast<std::size_t>(pick.choice)];
  }
  EXPECT_NEAR(picked[2] / double(kRuns), 0.25, 0.02);
  EXPECT_NEAR(picked[5] / double(kRuns), 0.25, 0.02);
  EXPECT_NEAR(picked[9] / double(kRuns), 0.50, 0.02);
}

TEST(RulesTest, WrongComparesWithTheSolution) {
  const Grid solution = gridFrom(kSolvedSignature);
  Grid board = solution;
  board.at(0, 0).value = 0;
  EXPECT_FALSE(isWrong(board, solution, 0, 0));  // empty cells are never wrong
  // Swapping two digits of a row breaks no row rule but differs from the solution.
  board = solution;
  std::swap(board.at(0, 0).value, board.at(0, 1).value);
  EXPECT_TRUE(isWrong(board, solution, 0, 0));
  EXPECT_FALSE(isWrong(board, solution, 0, 2));
}

// Solved by the rule: full, no repeat, givens kept; any such board, not only the solution.
TEST(RulesTest, SolvedByTheRuleKeepingTheGivens) {
  const Grid solution = gridFrom(kSolvedSignature);
  // (0,3) (0,4) (3,3) (3,4) hold 6 7 / 7 6 in two boxes: swapped, the grid is still valid.
  auto swapRectangle = [](Grid& g) {
    for (const auto& [a, b] : {std::pair{3, 4}, std::pair{30, 31}}) {
      std::swap(g.cell(a).value, g.cell(b).value);
    }
  };
  struct Case {
    const char* name;
    std::function<void(Grid&)> change;  // on the solution, whose filled cells are givens
    std::vector<int> open;              // cells the game left to the player
    bool solved;
  } cases[] = {
      {"the solution", [](Grid&) {}, {3, 4, 30, 31}, true},
      {"another valid grid on the same givens", swapRectangle, {3, 4, 30, 31}, true},
      {"a valid grid that moves givens", swapRectangle, {3, 4}, false},
      {"the first cell empty", [](Grid& g) { g.cell(0).value = 0; }, {0}, false},
      {"the last cell empty", [](Grid& g) { g.cell(80).value = 0; }, {80}, false},
      {"a repeat in a row", [](Grid& g) { g.cell(1).value = g.cell(0).value; }, {1}, false},
  };
  for (const Case& c : cases) {
    Grid board = solution;
    for (int k : c.open) board.cell(k).value = 0;
    markGivens(board);
    for (int k : c.open) board.cell(k).value = solution.cell(k).value;
    c.change(board);
    EXPECT_EQ(isSolved(board, solution), c.solved) << c.name;
  }
}

TEST(RulesTest, ConflictsAreRepeatsInRowColumnOrBox) {
  std::string signature(81, '0');
  signature[cellIndex(0, 0)] = '5';
  signature[cellIndex(0, 8)] = '5';  // row repeat
  signature[cellIndex(3, 3)] = '7';
  signature[cellIndex(5, 5)] = '7';  // box repeat
  signature[cellIndex(8, 1)] = '3';
  const Grid grid = gridFrom(signature);
  EXPECT_TRUE(hasConflict(grid, 0, 0));
  EXPECT_TRUE(hasConflict(grid, 0, 8));
  EXPECT_TRUE(hasConflict(grid, 5, 5));
  EXPECT_FALSE(hasConflict(grid, 8, 1));
  EXPECT_FALSE(hasConflict(grid, 4, 4));  // empty
  EXPECT_FALSE(isFilledWithoutConflict(grid));
  EXPECT_TRUE(isFilledWithoutConflict(gridFrom(kSolvedSignature)));
  Grid swapped = gridFrom(kSolvedSignature);
  std::swap(swapped.at(0, 0).value, swapped.at(1, 0).value);  // breaks rows 0 and 1
  EXPECT_FALSE(isFilledWithoutConflict(swapped));
}

}  // namespace
}  // namespace varnik
