// logic_test.cpp: the logical solver: each technique on a board where it, and no easier one, makes
// the move; the explanations; and every step checked against the solution over many puzzles.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/clearing.h"
#include "core/generator.h"
#include "core/logic.h"
#include "core/solver.h"

namespace varnik {
namespace {

int cellOf(const std::string& token) {
  return (token[1] - '1') * 9 + (token[3] - '1');
}

// A board as its digits plus the candidates already crossed out ("r1c2-5 r3c4-7").
LogicBoard boardFrom(const std::string& values, const std::string& removed) {
  LogicBoard board = LogicBoard::fromCells(parseCells(values).value());
  std::istringstream tokens(removed);
  for (std::string token; tokens >> token;) board.removeCandidate(cellOf(token), token[5] - '0');
  return board;
}

// "r5c9-7 ...": placements first, then removals, as varnik-solve prints them.
std::string effectsOf(const Step& step) {
  std::string text;
  const auto add = [&](const CellDigit& cd, char op) {
    if (!text.empty()) text += ' ';
    text += {'r', static_cast<char>('1' + cd.cell / 9), 'c', static_cast<char>('1' + cd.cell % 9),
             op,  static_cast<char>('0' + cd.digit)};
  };
  for (const CellDigit& p : step.placements) add(p, '=');
  for (const CellDigit& e : step.eliminations) add(e, '-');
  return text;
}

struct TechniqueCase {
  Technique technique;
  std::string values;
  std::string removed;
  std::string effects;
};

TEST(LogicTest, EachTechniqueMakesTheMoveWhereNoEasierOneDoes) {
  const TechniqueCase cases[] = {
      {Technique::NakedSingle,
       "300489000009201580007305920080002000490030210000004305060500002001048600000620000", "",
       "r2c1=6"},
      {Technique::HiddenSingle,
       "300489000649271583817365924080002000490030210000004305060500002001048600000620000", "",
       "r4c3=3"},
      {Technique::LockedCandidates,
       "800003140032814650041000823000001385100509000050068001200100000016487002000002710", "",
       "r5c9-7"},
      {Technique::NakedPair,
       "200170900790680010510923004371452689625897143849316000400239001130568490950741000", "",
       "r1c3-6 r1c3-8"},
      {Technique::HiddenPair,
       "168527493520000871407000526014002065270905104050000002742001359005274618681359247", "",
       "r6c4-6 r6c4-7 r6c4-8 r6c5-3 r6c5-6 r6c5-8"},
      {Technique::NakedTriple,
       "870010000001003000430850601213495006040278135587361492790130060304500019100000000", "",
       "r8c6-2 r9c6-2 r9c6-4"},
      {Technique::HiddenTriple,
       "082637410374915600001824000009461850008092106106083040007258390005306000803109560",
       "r8c8-7", "r3c2-5 r7c2-4 r8c2-2 r8c2-4"},
      {Technique::NakedQuad,
       "457698132319000864862413597040830900901004085080109740600301000000040000000906050", "",
       "r8c2-2 r8c2-7 r8c3-5 r8c7-2 r8c9-1"},
      // An empty row whose 1-4 are crossed out of columns 5-9: only the hidden quad moves.
      {Technique::HiddenQuad, std::string(81, '0'),
       "r1c5-1 r1c5-2 r1c5-3 r1c5-4 r1c6-1 r1c6-2 r1c6-3 r1c6-4 r1c7-1 r1c7-2 r1c7-3 r1c7-4 "
       "r1c8-1 r1c8-2 r1c8-3 r1c8-4 r1c9-1 r1c9-2 r1c9-3 r1c9-4",
       "r1c1-5 r1c1-6 r1c1-7 r1c1-8 r1c1-9 r1c2-5 r1c2-6 r1c2-7 r1c2-8 r1c2-9 r1c3-5 r1c3-6 "
       "r1c3-7 r1c3-8 r1c3-9 r1c4-5 r1c4-6 r1c4-7 r1c4-8 r1c4-9"},
      {Technique::XWing,
       "963071082807926103012083976300160827006208301281730069634817295120600738008302614", "",
       "r4c2-9 r8c5-9"},
      {Technique::Swordfish,
       "452900718030718542718452963820075439370240685504380271003500897007800156085097324", "",
       "r7c1-6"},
      {Technique::Jellyfish,
       "640150238105023640320064051500302496062045183403680572856400320034206815201538064",
       "r2c2-9 r7c6-9", "r3c4-9"},
      {Technique::XYWing,
       "734956128105027360026100570061205487002600905500000602650342091203519046419768253", "",
       "r4c5-3"},
      {Technique::XYZWing,
       "004302001081970002032010005213547968856139274479200153005021007028700019147893526", "",
       "r2c6-6"},
      {Technique::XChain,
       "006048029900026400824971635095460000680130954140895060271684593469253871538719246", "",
       "r4c9-7"},
      {Technique::XYChain,
       "405972008093548000782631594537829641921465800846713259004290085278354916059180400", "",
       "r7c2-6"},
      {Technique::Aic,
       "861597243345128070927346001008934000604712038003865000736251000489673100512489367", "",
       "r6c7-9"},
      // Ends with different digits in two cells of one column: each loses the other's digit.
      {Technique::Aic,
       "060020089903648710800970030380010964016489203492000801070890020009700048008050097",
       "r7c3-5 r7c6-6 r8c2-2 r8c7-6 r9c2-2", "r9c6-1"},
  };
  for (const TechniqueCase& c : cases) {
    const std::optional<Step> step = findStep(boardFrom(c.values, c.removed));
    const std::string_view id = techniqueId(c.technique);
    ASSERT_TRUE(step) << id;
    EXPECT_EQ(techniqueId(step->technique), id);
    EXPECT_EQ(effectsOf(*step), c.effects) << id;
  }
}

// Digit 7 crossed out of every cell of a line but one, on an otherwise open board.
std::string sevenOnlyAt(int cell, bool inRow) {
  std::string removed;
  for (int i = 0; i < 9; ++i) {
    const int other = inRow ? cell / 9 * 9 + i : i * 9 + cell % 9;
    if (other == cell) continue;
    removed +=
        {'r', static_cast<char>('1' + other / 9), 'c', static_cast<char>('1' + other % 9), '-', '7',
         ' '};
  }
  return removed;
}

TEST(LogicTest, ExplanationsNameUnitsCellsAndDigits) {
  struct Case {
    std::string values;
    std::string removed;
    std::string explanation;
  };
  const std::string open(81, '0');
  const Case cases[] = {
      {"300489000009201580007305920080002000490030210000004305060500002001048600000620000", "",
       "唯一候选数：第2行第1列只剩6可填"},
      {"300489000649271583817365924080002000490030210000004305060500002001048600000620000", "",
       "隐性唯一：第4宫只有第4行第3列能填3"},
      {open, sevenOnlyAt(22, true), "隐性唯一：第3行只有第5列能填7"},
      {open, sevenOnlyAt(22, false), "隐性唯一：第5列只有第3行能填7"},
      {"800003140032814650041000823000001385100509000050068001200100000016487002000002710", "",
       "区块排除：第3宫的7只能在第9列，第9列的其余格不能填7"},
      {"963071082807926103012083976300160827006208301281730069634817295120600738008302614", "",
       "X翼：第5行、第9行的9都只能在第2列、第5列，第2列、第5列的其余格不能填9"},
  };
  for (const Case& c : cases) {
    const std::optional<Step> step = findStep(boardFrom(c.values, c.removed));
    ASSERT_TRUE(step) << c.explanation;
    EXPECT_EQ(step->explanation, c.explanation);
  }
}

// Follows findStep to the end and checks every step against the one solution: nothing placed
// that is not the solution's digit, no solution digit removed. Returns how the solve ended.
LogicOutcome checkSteps(const Cells& puzzle, const std::string& name) {
  const SolveResult truth = solveCells(puzzle);
  EXPECT_EQ(truth.count, SolutionCount::One) << name;
  const LogicSolve solve = solveLogically(puzzle);
  LogicBoard board = LogicBoard::fromCells(puzzle);
  for (const Step& step : solve.steps) {
    const std::string where = name + " " + std::string(techniqueId(step.technique)) + " " +
                              effectsOf(step) + " | " + step.explanation;
    EXPECT_FALSE(step.placements.empty() && step.eliminations.empty()) << where;
    EXPECT_FALSE(step.cells.empty() || step.digits.empty() || step.explanation.empty()) << where;
    for (const CellDigit& p : step.placements) {
      EXPECT_EQ(truth.solution[static_cast<std::size_t>(p.cell)], p.digit) << where;
    }
    for (const CellDigit& e : step.eliminations) {
      EXPECT_NE(truth.solution[static_cast<std::size_t>(e.cell)], e.digit) << where;
      EXPECT_TRUE(board.candidates(e.cell) & (1U << e.digit)) << "removes nothing: " << where;
    }
    board.apply(step);
  }
  if (solve.outcome == LogicOutcome::Solved) {
    EXPECT_EQ(board.values(), truth.solution) << name;
  }
  EXPECT_EQ(solve.outcome == LogicOutcome::Solved, board.solved()) << name;
  return solve.outcome;
}

TEST(LogicTest, StepsFollowTheRuleOnGeneratedPuzzles) {
  FixedTickClock clock(0);
  Random random(clock);
  int solved = 0;
  for (std::uint32_t i = 0; i < 150; ++i) {
    clock.set(i * 2654435761U);
    Grid board, solution;
    while (!generateGrid(random, board, solution)) {
    }
    clearKeepingUnique(board, random, 69 + static_cast<int>(i % 9));
    if (checkSteps(cellsOf(board), "clock " + std::to_string(clock.ticks())) ==
        LogicOutcome::Solved) {
      ++solved;
    }
  }
  EXPECT_GT(solved, 140);  // nearly every deal falls to the techniques
}

TEST(LogicTest, StepsFollowTheRuleOnMinimalPuzzles) {
  // Puzzles with no clue to spare that need chains, or more than the techniques give.
  for (const char* puzzle : {
           "300000000000201080007005920080000000490030210000004305060500002001048600000600000",
           "900070800000000002820004090240000003000003050600000001000450009005600020006007005",
           "000009350070005001002007008000700000800000000000050600016000082980600000300104000",
           "000000590000809600000020003814000000250090800030050000300100000020075004140000050",
           "800003040030000600041000800000001380100500000050068001200000000006400002000002710",
           "006000020000201030007003064005400007910000000800000900731006000000000005048700000",
       }) {
    checkSteps(parseCells(puzzle).value(), puzzle);
  }
}

TEST(LogicTest, TheHardestPublicPuzzlesAreSolvedToTheEnd) {
  // From the forum's hardest lists and top1465: each needs forcing chains nested inside branches.
  for (const char* puzzle : {
           "1.....7...5..8...37..2.1....6...5.3...58....6....6.4....29..3.........9..3..4...8",
           "98.7..6..7..8..5......4....6..9..3...3...2.....8....1.3...7.....5..9.7.....5...63",
           "........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3",
           ".....6.5.3..1..86....9..4.34....81...7.3....4.9...1.....5..3...9.8.6..........2.5",
       }) {
    EXPECT_EQ(checkSteps(parseCells(puzzle).value(), puzzle), LogicOutcome::Solved);
  }
}

TEST(LogicTest, NoStepOnASolvedOrBrokenBoard) {
  const std::string solved =
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
  std::string clash = solved;
  clash[1] = '5';  // two 5s in row 1
  clash[0] = '0';
  LogicBoard noPlace = LogicBoard::fromCells(parseCells(std::string(81, '0')).value());
  for (int column = 0; column < 9; ++column) {
    noPlace.removeCandidate(column, 4);
    // 7 left only at r9c1: a hidden single that must not be offered on a broken board.
    if (column > 0) noPlace.removeCandidate(72 + column, 7);
  }
  EXPECT_FALSE(findStep(LogicBoard::fromCells(parseCells(solved).value())));
  EXPECT_FALSE(findStep(LogicBoard::fromCells(parseCells(clash).value())));
  EXPECT_FALSE(findStep(noPlace)) << "row 1 has no place for 4";
}

}  // namespace
}  // namespace varnik
