// play_test.cpp: new games, selection, digit entry, completion, marks, hints, manual setting.
#include <gtest/gtest.h>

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
  select(5, 5);
  game.startGrade(5);
  EXPECT_EQ(game.selectedCell(), (SelectedCell{5, 5}));  // a new game keeps the selection
  EXPECT_EQ(game.highlightDigit(), 0);
  EXPECT_EQ(game.history().size(), 1U);
  EXPECT_FALSE(game.ownPuzzle());
  for (int k = 1; k <= 81; ++k) {
    const Cell& cell = game.board().cell(k);
    EXPECT_EQ(cell.editable, cell.value == 0 ? 1 : 0);
    if (cell.value != 0) {
      EXPECT_EQ(cell.value, game.solution().cell(k).value);
    }
  }
}

TEST_F(PlayTest, SelectionUsesTheLargestOriginBeforeThePoint) {
  game.startGrade(5);
  const int redraws = screen.redraws;
  game.selectCell(3, 300);  // nothing selected yet and x in the margin: nothing happens
  EXPECT_FALSE(game.selectedCell().any());
  EXPECT_EQ(screen.redraws, redraws);

  struct Case {
    int x, y;
    SelectedCell expected;
  } cases[] = {
      {65, 65, {1, 1}},   {66, 66, {2, 2}},
      {300, 250, {5, 5}}, {3, 130, {5, 3}},  // x in the margin keeps the column
      {600, 900, {9, 9}}, {495, 4, {9, 9}},
  };
  for (const auto& c : cases) {
    game.selectCell(c.x, c.y);
    EXPECT_EQ(game.selectedCell(), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(PlayTest, SelectingHighlightsTheCellsDigit) {
  game.startGrade(5);
  const int given = firstGiven();
  selectFlat(given);
  EXPECT_EQ(game.highlightDigit(), game.board().cell(given).value);
  ASSERT_TRUE(game.statusLine().has_value());
  selectFlat(firstEmpty());
  EXPECT_EQ(game.highlightDigit(), 0);
  EXPECT_FALSE(game.statusLine().has_value());  // the label keeps its text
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
  EXPECT_TRUE(game.isWrong(rowOfFlat(last), columnOfFlat(last)));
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
  for (int c = 1; c <= 8; ++c) {
    select(1, c);
    game.enterDigit(digits[c - 1]);
  }
  select(9, 9);
  game.enterDigit(9);
  game.showCandidates();
  EXPECT_TRUE(game.board().at(1, 9).marks.empty());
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
  EXPECT_EQ(screen.intervalMs, 0);
  EXPECT_TRUE(game.ownPuzzle());
  EXPECT_EQ(game.history().size(), 1U);
  for (const Cell& cell : game.board()) {
    EXPECT_EQ(cell.value, 0);
    EXPECT_EQ(cell.editable, 1);
    EXPECT_TRUE(cell.marks.empty());
  }
}

TEST_F(PlayTest, OwnPuzzleIsJudgedByTheRuleNotTheOldSolution) {
  game.startGrade(5);
  const Grid oldSolution = game.solution();
  game.manualSetting();
  screen.messages.clear();

  // A digit that differs from the old solution but repeats nothing is not wrong.
  select(1, 1);
  game.enterDigit(oldSolution.at(1, 1).value % 9 + 1);
  EXPECT_FALSE(game.isWrong(1, 1));
  // A repeat in the row is wrong, on both cells.
  select(1, 5);
  game.enterDigit(game.board().at(1, 1).value);
  EXPECT_TRUE(game.isWrong(1, 1));
  EXPECT_TRUE(game.isWrong(1, 5));
  game.enterDigit(0);

  // Filling in any valid complete grid (here the old solution with two digits swapped
  // throughout) counts as solved.
  const std::string solved = boardSignature(oldSolution);
  std::string swapped = solved;
  for (char& ch : swapped) ch = ch == '1' ? '2' : (ch == '2' ? '1' : ch);
  for (int k = 1; k <= 81; ++k) {
    selectFlat(k);
    game.enterDigit(swapped[static_cast<std::size_t>(k - 1)] - '0');
  }
  EXPECT_TRUE(game.isSolved());
  ASSERT_EQ(screen.messages.size(), 1U);
  EXPECT_EQ(screen.messages[0].text, "恭喜通关!");
  EXPECT_EQ(game.solution(), oldSolution);
}

TEST_F(PlayTest, ThemesTakeTheirRowAndUnknownNamesGiveBlack) {
  game.applyTheme("绿色");
  EXPECT_EQ(game.theme().bandColour, 0xFEFAA7U);
  EXPECT_EQ(game.theme().cellLineColour, 0xAAA341U);
  game.applyTheme("紫色");
  EXPECT_EQ(game.theme().userDigitColour, 0xBE3C6AU);
  const ThemeColours black = themeColours("黑色");
  EXPECT_EQ(black.bandColour, 0xECECECU);
  EXPECT_EQ(black.userDigitColour, 0xC06000U);
  for (const char* name : {"", "green", "绿", "黑色"}) EXPECT_EQ(themeColours(name), black) << name;
  EXPECT_EQ(themeColours("黄色").givenDigitColour, 0x003446U);
  EXPECT_EQ(themeColours("蓝色").boxLineColour, 0x911B01U);
}

}  // namespace
}  // namespace varnik
