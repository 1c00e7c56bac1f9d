// play_test.cpp: new games, selection, digit entry, completion, marks, hints, manual setting.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game_fixture.h"
#include "tests/core/grid_checks.h"

namespace varnik {
namespace {

using PlayTest = testing::GameFixture;
using testing::emptyCells;

TEST_F(PlayTest, GradesNeverEmptyMoreCellsThanDraws) {
  // Draws may repeat a cell, so a game has at most as many empty cells as draws; harder
  // grades still empty more cells on average.
  double previousMean = 0;
  for (int grade = 1; grade <= 9; ++grade) {
    const GradeRange range = gradeRange(grade);
    int total = 0;
    for (int i = 0; i < 200; ++i) {
      ticks.advance(17);
      game.startGrade(grade);
      const int empty = emptyCells(game.board());
      total += empty;
      ASSERT_GT(empty, 0) << "grade " << grade;
      ASSERT_LE(empty, range.high) << "grade " << grade;
      ASSERT_EQ(boardSignature(game.solution()).find('0'), std::string::npos);
    }
    const double mean = total / 200.0;
    EXPECT_GT(mean, previousMean) << "grade " << grade;
    previousMean = mean;
  }
  EXPECT_EQ(gradeRange(1).low, 5);
  EXPECT_EQ(gradeRange(1).high, 13);
  EXPECT_EQ(gradeRange(9).low, 69);
  EXPECT_EQ(gradeRange(9).high, 77);
}

TEST_F(PlayTest, NewGameMakesGivensAndResetsState) {
  select(4, 4);
  game.startGrade(5);
  EXPECT_EQ(game.selectedCell(), (SelectedCell{4, 4}));  // a new game keeps the selection
  EXPECT_EQ(game.highlightDigit(), 0);
  EXPECT_EQ(game.history().size(), 1U);
  EXPECT_FALSE(game.ownPuzzle());
  for (int k = 0; k < 81; ++k) {
    const Cell& cell = game.board().cell(k);
    EXPECT_EQ(cell.given, cell.value != 0);
    if (cell.value != 0) {
      EXPECT_EQ(cell.value, game.solution().cell(k).value);
    }
  }
}

TEST_F(PlayTest, HalfASelectionSelectsNothing) {
  game.startGrade(5);
  const int redraws = screen.redraws;
  game.selectCell(4, -1);  // a press in the margin before any selection gives only a row
  EXPECT_FALSE(game.selectedCell().any());
  EXPECT_EQ(game.highlightDigit(), 0);
  EXPECT_EQ(screen.redraws, redraws);
  game.selectCell(4, 2);
  EXPECT_EQ(game.selectedCell(), (SelectedCell{4, 2}));
  EXPECT_EQ(screen.redraws, redraws + 1);
}

TEST_F(PlayTest, SelectingHighlightsTheCellsDigit) {
  game.startGrade(5);
  const int given = firstGiven();
  selectFlat(given);
  EXPECT_EQ(game.highlightDigit(), game.board().cell(given).value);
  ASSERT_TRUE(statusLine().has_value());
  selectFlat(firstEmpty());
  EXPECT_EQ(game.highlightDigit(), 0);
  EXPECT_FALSE(statusLine().has_value());  // the label keeps its text
}

TEST_F(PlayTest, EntryChangesOnlyEditableCellsAndClearsAllMarks) {
  game.startGrade(5);
  game.showCandidates();
  const int given = firstGiven();
  const Grid before = game.board();
  selectFlat(given);
  game.enterDigit(game.board().cell(given).value % 9 + 1);
  game.toggleMark(3);
  EXPECT_EQ(game.board(), before);  // a given takes neither digits nor marks

  const int empty = firstEmpty();
  selectFlat(empty);
  game.enterDigit(4);
  EXPECT_EQ(game.board().cell(empty).value, 4);
  EXPECT_EQ(game.highlightDigit(), 4);
  for (const Cell& cell : game.board()) EXPECT_TRUE(cell.marks.empty());

  game.enterDigit(0);  // 0 empties the cell and drops the highlight
  EXPECT_EQ(game.board().cell(empty).value, 0);
  EXPECT_EQ(game.highlightDigit(), 0);
}

TEST_F(PlayTest, LastRightDigitCongratulatesAndWrongOneDoesNot) {
  game.startGrade(2);
  const int last = fillAllButOne();
  EXPECT_TRUE(screen.messages.empty());
  selectFlat(last);
  const int right = game.solution().cell(last).value;
  game.enterDigit(right % 9 + 1);  // wrong
  EXPECT_TRUE(screen.messages.empty());
  game.enterDigit(right);
  ASSERT_EQ(screen.messages.size(), 1U);
  EXPECT_EQ(screen.messages[0], (Message{"恭喜通关!", "信息：", MessageIcon::None}));
  game.enterDigit(right);  // still solved: said again
  EXPECT_EQ(screen.messages.size(), 2U);
}

TEST_F(PlayTest, HintOnTheLastEmptyCellShowsTheMissingDigit) {
  game.startGrade(1);
  const int last = fillAllButOne();
  selectFlat(last);
  game.enterDigit(game.solution().cell(last).value);
  ASSERT_TRUE(game.isSolved());
  game.enterDigit(0);
  game.showCandidates();
  EXPECT_EQ(game.board().cell(last).marks.count(), 1);
  EXPECT_TRUE(game.board().cell(last).marks.has(game.solution().cell(last).value));
  game.enterDigit(game.solution().cell(last).value % 9 + 1);
  EXPECT_TRUE(game.isWrong(rowOfCell(last), columnOfCell(last)));
}

TEST_F(PlayTest, MarksToggleWithoutMakingMoves) {
  game.startGrade(5);
  selectFlat(firstEmpty());
  const Marks before = game.board().cell(firstEmpty()).marks;
  game.toggleMark(7);
  EXPECT_TRUE(game.board().cell(firstEmpty()).marks.has(7));
  game.toggleMark(7);
  EXPECT_EQ(game.board().cell(firstEmpty()).marks, before);
  EXPECT_EQ(game.history().size(), 1U);
}

TEST_F(PlayTest, HintsWorkOnAnEmptyBoardAndOnConflicts) {
  game.manualSetting();
  game.showCandidates();
  for (const Cell& cell : game.board()) EXPECT_EQ(cell.marks.count(), 9);
  // Conflicting digits can leave an empty cell with no candidate at all.
  const int digits[] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int c = 0; c < 8; ++c) {
    select(0, c);
    game.enterDigit(digits[c]);
  }
  select(8, 8);
  game.enterDigit(9);
  game.showCandidates();
  EXPECT_TRUE(game.board().at(0, 8).marks.empty());
}

TEST_F(PlayTest, StatusLineCountsTheHighlightedDigit) {
  EXPECT_EQ(statusLineText(5, 3), "数字：5    已填：3个    还剩：6个");
  EXPECT_EQ(statusLineText(7, 10), "数字：7    已填：10个    还剩：-1个");
}

TEST_F(PlayTest, ManualSettingStartsACleanOwnPuzzle) {
  game.startGrade(5);
  game.showCandidates();
  game.toggleTimer();
  game.manualSetting();
  ASSERT_EQ(screen.messages.size(), 1U);
  EXPECT_EQ(screen.messages[0].text,
            "此功能针对用户自己设定棋谱的需要\r\n直接在对应的格子里输入需要的数字即可");
  EXPECT_EQ(screen.messages[0].title, "提示");
  EXPECT_EQ(screen.messages[0].icon, MessageIcon::Information);
  EXPECT_FALSE(screen.clockRunning);
  EXPECT_TRUE(game.ownPuzzle());
  EXPECT_EQ(game.history().size(), 1U);
  for (const Cell& cell : game.board()) {
    EXPECT_EQ(cell.value, 0);
    EXPECT_FALSE(cell.given);
    EXPECT_TRUE(cell.marks.empty());
  }
}

TEST_F(PlayTest, OwnPuzzleIsJudgedByTheRuleNotTheOldSolution) {
  game.startGrade(5);
  const Grid oldSolution = game.solution();
  game.manualSetting();
  screen.messages.clear();

  // A digit that differs from the old solution but repeats nothing is not wrong.
  select(0, 0);
  game.enterDigit(oldSolution.at(0, 0).value % 9 + 1);
  EXPECT_FALSE(game.isWrong(0, 0));
  // A repeat in the row is wrong, on both cells.
  select(0, 4);
  game.enterDigit(game.board().at(0, 0).value);
  EXPECT_TRUE(game.isWrong(0, 0));
  EXPECT_TRUE(game.isWrong(0, 4));
  game.enterDigit(0);

  // Filling in any valid complete grid (here the old solution with two digits swapped
  // throughout) counts as solved.
  const std::string solved = boardSignature(oldSolution);
  std::string swapped = solved;
  for (char& ch : swapped) ch = ch == '1' ? '2' : (ch == '2' ? '1' : ch);
  for (int k = 0; k < 81; ++k) {
    selectFlat(k);
    game.enterDigit(swapped[static_cast<std::size_t>(k)] - '0');
  }
  EXPECT_TRUE(game.isSolved());
  ASSERT_EQ(screen.messages.size(), 1U);
  EXPECT_EQ(screen.messages[0].text, "恭喜通关!");
  EXPECT_EQ(game.solution(), oldSolution);
}

TEST_F(PlayTest, StatusLineCountsGivensAndEntries) {
  game.startGrade(5);
  const int given = firstGiven();
  const int digit = game.board().cell(given).value;
  int givens = 0;
  for (const Cell& cell : game.board()) givens += cell.value == digit ? 1 : 0;
  selectFlat(given);
  EXPECT_EQ(statusLine(), statusLineText(digit, givens));
  // One entry of the same digit counts with them.
  selectFlat(firstEmpty());
  game.enterDigit(digit);
  EXPECT_EQ(statusLine(), statusLineText(digit, givens + 1));
}

// Every operation that changes what the board shows redraws it, and that redraw ends the frames
// of the last hint; only the hint itself draws its frames.
TEST_F(PlayTest, OperationsRedrawAndEndTheHintsFrames) {
  struct Case {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"select", [&] { selectFlat(firstEmpty()); }},
      // The right digit for the selected cell, which the hint moved to its own cell.
      {"enter",
       [&] {
         const SelectedCell at = game.selectedCell();
         game.enterDigit(game.solution().at(at.row, at.column).value);
       }},
      {"mark", [&] { game.toggleMark(1); }},
      {"candidates", [&] { game.showCandidates(); }},
      {"step back", [&] { game.stepBack(); }},
      {"grade", [&] { game.startGrade(3); }},
      {"manual setting", [&] { game.manualSetting(); }},
  };
  game.startGrade(5);
  for (const Case& c : cases) {
    if (!game.ownPuzzle()) {
      // Something to step back from, and a hint that frames cells.
      selectFlat(firstEmpty());
      game.enterDigit(game.solution().cell(firstEmpty()).value);
      game.showHint();
      ASSERT_TRUE(game.hintMarks().restsOn.any()) << c.name;
      selectFlat(firstEmpty());
      screen.redraws = 0;
      game.showHint();
      EXPECT_EQ(screen.redraws, 1) << c.name;
    }
    screen.redraws = 0;
    c.run();
    EXPECT_GE(screen.redraws, 1) << c.name;
    EXPECT_TRUE(game.hintMarks().empty()) << c.name;
  }
}

TEST_F(PlayTest, HintSelectsFramesAndExplainsButFillsNothing) {
  game.startGrade(5);
  const Grid before = game.board();
  game.showHint();
  const Hint expected = computeHint(game.board(), game.solution(), false);
  ASSERT_EQ(expected.kind, HintKind::Step);
  EXPECT_EQ(game.board(), before);
  EXPECT_EQ(game.history().size(), 1U);
  EXPECT_EQ(game.selectedCell(),
            (SelectedCell{rowOfCell(expected.cell), columnOfCell(expected.cell)}));
  EXPECT_EQ(game.highlightDigit(), 0);
  EXPECT_EQ(game.hintMarks().restsOn, expected.framed);
  ASSERT_EQ(screen.messages.size(), 1U);
  EXPECT_EQ(screen.messages[0], (Message{hintText(expected), "信息：", MessageIcon::None}));

  // A wrong digit comes first: its cell is selected and its digit highlighted.
  const int empty = firstEmpty();
  selectFlat(empty);
  const int wrong = game.solution().cell(empty).value % 9 + 1;
  game.enterDigit(wrong);
  selectFlat(firstGiven());
  game.showHint();
  EXPECT_EQ(game.selectedCell(), (SelectedCell{rowOfCell(empty), columnOfCell(empty)}));
  EXPECT_EQ(game.highlightDigit(), wrong);
  EXPECT_TRUE(game.hintMarks().empty());
  EXPECT_EQ(screen.messages.back().text, "第" + std::to_string(rowOfCell(empty) + 1) + "行第" +
                                             std::to_string(columnOfCell(empty) + 1) + "列的" +
                                             std::to_string(wrong) + "填错了");
}

// The player types the solved grid but for (0,4) and (3,4), the 6 at (0,3) long before a 6 at
// (3,3), where 7 belongs. Either 6 could go for the board to have a solution; the history says
// which came last.
TEST_F(PlayTest, OwnPuzzleHintNamesTheNewestSlip) {
  const Grid solved = testing::gridFrom(testing::kSolvedSignature);
  game.manualSetting();
  for (int k = 0; k < 81; ++k) {
    if (k == 4 || k == 30 || k == 31) continue;
    selectFlat(k);
    game.enterDigit(solved.cell(k).value);
  }
  select(3, 3);
  game.enterDigit(6);
  select(8, 8);
  const Hint hint = game.showHint();
  EXPECT_EQ(hint.kind, HintKind::WrongDigit);
  EXPECT_EQ(game.selectedCell(), (SelectedCell{3, 3}));
  EXPECT_EQ(game.highlightDigit(), 6);
  EXPECT_EQ(screen.messages.back().text, "第4行第4列的6填错了");
}

// Placing what each hint names finishes a fresh grade-5 deal, every hinted digit the solution's.
TEST_F(PlayTest, FollowingTheHintsFinishesAGradeFiveDeal) {
  for (int deal = 0; deal < 8; ++deal) {
    ticks.advance(977);
    game.startGrade(5);
    screen.messages.clear();
    for (int moves = 0; moves <= 81 && !game.isSolved(); ++moves) {
      const Hint hint = game.showHint();
      ASSERT_TRUE(hint.kind == HintKind::Step || hint.kind == HintKind::Exhausted)
          << deal << ": " << hintText(hint);
      ASSERT_EQ(hint.digit, game.solution().cell(hint.cell).value)
          << deal << ": " << hintText(hint);
      ASSERT_EQ(game.board().cell(hint.cell).value, 0);
      game.enterDigit(hint.digit);  // the hint selected the cell
    }
    ASSERT_TRUE(game.isSolved()) << deal;
    EXPECT_EQ(screen.messages.back().text, "恭喜通关!");
    EXPECT_EQ(hintText(game.showHint()), "盘面已完成");
  }
}

}  // namespace
}  // namespace varnik
