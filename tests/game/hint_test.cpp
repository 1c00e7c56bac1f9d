// hint_test.cpp: the decision behind 下一步提示, on small boards built by hand.
#include "game/hint.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/logic.h"
#include "core/solver.h"
#include "look/texts.h"
#include "tests/core/grid_checks.h"

namespace varnik {
namespace {

using testing::gridFrom;
using testing::kSolvedSignature;

// Digits of `givens` are givens; those of `entries` are the player's digits.
Grid boardOf(const std::string& givens, const std::string& entries = std::string(81, '0')) {
  Grid board = gridFrom(givens);
  markGivens(board);
  for (int k = 0; k < 81; ++k) {
    const char entry = entries[static_cast<std::size_t>(k)];
    if (entry != '0') board.cell(k).value = entry - '0';
  }
  return board;
}

// The digits of 81 cells as a grid (no givens marked yet).
Grid gridOfCells(const Cells& cells) {
  Grid grid;
  for (int k = 0; k < 81; ++k) grid.cell(k).value = cells[static_cast<std::size_t>(k)];
  return grid;
}

std::string with(std::string signature, std::initializer_list<std::pair<int, char>> changes) {
  for (const auto& [k, digit] : changes) signature[static_cast<std::size_t>(k)] = digit;
  return signature;
}

const std::string kEmpty(81, '0');
const std::string kS = kSolvedSignature;

// The solved grid with every third cell left open (27 cells): one solution.
std::string scattered() {
  std::string puzzle = kS;
  for (int k = 0; k < 81; ++k) {
    // Rows and columns counted from 1, as the open cells were first chosen.
    if ((rowOfCell(k) + columnOfCell(k) + 2) % 3 == 0) puzzle[static_cast<std::size_t>(k)] = '0';
  }
  return puzzle;
}

// Rows 0 and 4 hold 1-8 and the 9 in column 8 leaves (0,8) and (4,8) without a candidate;
// taking away any one digit still leaves one of them dead.
const std::string kTwoDeadCells = with(kEmpty, {{0, '1'},
                                                {1, '2'},
                                                {2, '3'},
                                                {3, '4'},
                                                {4, '5'},
                                                {5, '6'},
                                                {6, '7'},
                                                {7, '8'},
                                                {36, '2'},
                                                {37, '3'},
                                                {38, '4'},
                                                {39, '5'},
                                                {40, '6'},
                                                {41, '7'},
                                                {42, '8'},
                                                {43, '1'},
                                                {80, '9'}});

TEST(HintTest, DecidesByTheBoardAsItStands) {
  const std::string scatteredPuzzle = scattered();
  ASSERT_EQ(solveCells(*parseCells(scatteredPuzzle)).count, SolutionCount::One);
  // (0,3) (0,4) (3,3) (3,4) hold 6 7 / 7 6 in two boxes: swapped, the grid is still valid.
  const std::string rectangleOpen = with(kS, {{3, '0'}, {4, '0'}, {30, '0'}, {31, '0'}});
  const std::string rectangleSwapped = with(kEmpty, {{3, '7'}, {4, '6'}, {30, '6'}, {31, '7'}});
  // Open cells 0, 1 and 80; the player put the right 5 in cell 0 and a wrong 8 in cell 80.
  const std::string threeOpen = with(kS, {{0, '0'}, {1, '0'}, {80, '0'}});
  const std::string oneOpen = with(kS, {{40, '0'}});

  struct Case {
    const char* name;
    Grid board;
    bool own;
    HintKind kind;
    int cell;
    int digit;
    std::string text;  // empty: checked below by kind
  } cases[] = {
      {"full and valid", boardOf(kS), false, HintKind::Finished, -1, 0, "盘面已完成"},
      {"full, valid, not the stored solution", boardOf(rectangleOpen, rectangleSwapped), false,
       HintKind::Finished, -1, 0, "盘面已完成"},
      {"own full and valid", boardOf(kEmpty, kS), true, HintKind::Finished, -1, 0, "盘面已完成"},
      {"wrong digit of a generated game", boardOf(threeOpen, with(kEmpty, {{0, '5'}, {80, '8'}})),
       false, HintKind::WrongDigit, 80, 8, "第9行第9列的8填错了"},
      {"wrong digit of a full generated board",
       boardOf(threeOpen, with(kEmpty, {{0, '3'}, {1, '5'}, {80, '9'}})), false,
       HintKind::WrongDigit, 0, 3, "第1行第1列的3填错了"},
      {"own puzzle without a solution", boardOf(kEmpty, kTwoDeadCells), true, HintKind::NoSolution,
       -1, 0, "此题无解"},
      {"own puzzle with many solutions", boardOf(kEmpty, with(kEmpty, {{0, '1'}})), true,
       HintKind::ManySolutions, -1, 0, "此题不止一个解"},
      {"own empty board", boardOf(kEmpty), true, HintKind::ManySolutions, -1, 0, "此题不止一个解"},
      {"one step left", boardOf(oneOpen), false, HintKind::Step, 40, 5, ""},
      {"own puzzle, one step left", boardOf(kEmpty, oneOpen), true, HintKind::Step, 40, 5, ""},
  };
  const Grid solution = boardOf(kS);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Hint hint = computeHint(c.board, solution, c.own);
    EXPECT_EQ(hint.kind, c.kind);
    EXPECT_EQ(hint.cell, c.cell);
    EXPECT_EQ(hint.digit, c.digit);
    if (!c.text.empty()) {
      EXPECT_EQ(hintText(hint), c.text);
      EXPECT_TRUE(hint.framed.none());
    } else {
      // A step names its cell and frames it.
      EXPECT_NE(hintText(hint).find("第" + std::to_string(rowOfCell(c.cell) + 1) + "行第" +
                                    std::to_string(columnOfCell(c.cell) + 1) + "列"),
                std::string::npos)
          << hintText(hint);
      EXPECT_TRUE(hint.framed.test(static_cast<std::size_t>(c.cell)));
    }
  }
}

// The player typed the solved grid but for (0,4) and (3,4), and then a 6 at (3,3), where 7
// belongs. Taking away the typed 6 at (0,3) would also open a solution (the 6 and 7 of the
// rectangle swapped), but the newest digit is the slip.
TEST(HintTest, OwnPuzzleBlamesTheNewestDigitThatBreaksIt) {
  const Grid board = boardOf(kEmpty, with(kS, {{4, '0'}, {31, '0'}, {30, '6'}}));
  const Hint newest = computeHint(board, Grid{}, true, {30});
  EXPECT_EQ(newest.kind, HintKind::WrongDigit);
  EXPECT_EQ(newest.cell, 30);
  EXPECT_EQ(hintText(newest), "第4行第4列的6填错了");
  // Without an order the first blameable digit in the grid is named.
  EXPECT_EQ(computeHint(board, Grid{}, true).cell, 3);
}

// The next logical step here only removes candidates (box 5's 3s lie in column 5); the hint goes
// on to the placement it opens, lists the elimination first and frames the cells of both.
TEST(HintTest, EliminationsLeadToThePlacementTheyOpen) {
  const Cells cells = *parseCells(
      "085207069274009850906058070068900020702500980459002310693000040827090030541723698");
  const SolveResult solved = solveCells(cells);
  ASSERT_EQ(solved.count, SolutionCount::One);
  LogicBoard logic = LogicBoard::fromCells(cells);
  const std::optional<Step> elimination = findStep(logic);
  ASSERT_TRUE(elimination.has_value());
  ASSERT_TRUE(elimination->placements.empty());
  ASSERT_FALSE(elimination->eliminations.empty());
  logic.apply(*elimination);
  const std::optional<Step> placement = findStep(logic);
  ASSERT_TRUE(placement.has_value());
  ASSERT_EQ(placement->placements.size(), 1U);
  const CellDigit placed = placement->placements[0];

  Grid board = gridOfCells(cells);
  const Grid solution = gridOfCells(solved.solution);
  markGivens(board);
  std::bitset<81> framed;
  for (const Step* step : {&*elimination, &*placement}) {
    for (int cell : step->cells) framed.set(static_cast<std::size_t>(cell));
  }
  framed.set(static_cast<std::size_t>(placed.cell));
  for (const bool own : {false, true}) {
    const Hint hint = computeHint(board, solution, own);
    EXPECT_EQ(hint.kind, HintKind::Step) << own;
    EXPECT_EQ(hint.cell, placed.cell) << own;
    EXPECT_EQ(hint.digit, placed.digit) << own;
    EXPECT_EQ(hint.digit, solution.cell(hint.cell).value) << own;
    EXPECT_EQ(hintText(hint), elimination->explanation + "\n" + placement->explanation) << own;
    EXPECT_EQ(hint.framed, framed) << own;
  }
}

// A puzzle that used to exhaust the techniques: forcing chains now take it on, so the hint is a
// logical step, never a cell read off the solution.
TEST(HintTest, PuzzlesBeyondChainsGetAForcingStep) {
  const Cells puzzle = *parseCells(
      "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1");
  const SolveResult solved = solveCells(puzzle);
  ASSERT_EQ(solved.count, SolutionCount::One);
  ASSERT_EQ(solveLogically(puzzle).outcome, LogicOutcome::Solved);
  Grid board = gridOfCells(puzzle);
  const Grid solution = gridOfCells(solved.solution);
  markGivens(board);
  for (const bool own : {false, true}) {
    const Hint hint = computeHint(board, solution, own);
    ASSERT_EQ(hint.kind, HintKind::Step) << own;
    ASSERT_GE(hint.cell, 0);
    EXPECT_EQ(board.cell(hint.cell).value, 0);
    EXPECT_EQ(hint.digit, solution.cell(hint.cell).value);
  }
}

}  // namespace
}  // namespace varnik
