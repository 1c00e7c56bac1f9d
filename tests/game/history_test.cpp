// history_test.cpp: recording moves and taking them back.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace varnik {
namespace {

class HistoryTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    game.startGrade(5);
    for (int k = 0; k < 81 && emptyCells.size() < 3; ++k) {
      if (game.board().cell(k).value == 0) emptyCells.push_back(k);
    }
    start = game.board();
  }
  void enter(int k, int digit) {
    selectFlat(k);
    game.enterDigit(digit);
  }
  std::vector<int> emptyCells;
  Grid start;
};

TEST_F(HistoryTest, StepBackRightAfterANewGameChangesNothing) {
  const int redraws = screen.redraws;
  game.stepBack();
  EXPECT_EQ(game.board(), start);
  EXPECT_EQ(screen.redraws, redraws);
}

TEST_F(HistoryTest, TwoEntriesTwoStepsBackToTheStart) {
  enter(emptyCells[0], 3);
  enter(emptyCells[1], 5);
  ASSERT_EQ(game.history().size(), 3U);
  const SelectedCell selected = game.selectedCell();
  game.stepBack();
  EXPECT_EQ(game.board().cell(emptyCells[1]).value, 0);
  EXPECT_EQ(game.board().cell(emptyCells[0]).value, 3);
  game.stepBack();
  EXPECT_EQ(boardSignature(game.board()), boardSignature(start));
  game.stepBack();
  EXPECT_EQ(boardSignature(game.board()), boardSignature(start));
  EXPECT_EQ(game.history().size(), 1U);
  EXPECT_EQ(game.selectedCell(), selected);  // selection and highlight are not undone
  EXPECT_EQ(game.highlightDigit(), 5);
}

TEST_F(HistoryTest, RepeatingADigitAddsNoSnapshot) {
  enter(emptyCells[0], 3);
  enter(emptyCells[1], 5);
  enter(emptyCells[1], 5);
  EXPECT_EQ(game.history().size(), 3U);
  game.stepBack();  // takes back the 5 itself
  EXPECT_EQ(game.board().cell(emptyCells[1]).value, 0);
  EXPECT_EQ(game.board().cell(emptyCells[0]).value, 3);
}

TEST_F(HistoryTest, AnEntryAfterAStepBackReplacesTheTakenBackOne) {
  enter(emptyCells[0], 3);
  game.stepBack();
  enter(emptyCells[1], 6);
  ASSERT_EQ(game.history().size(), 2U);
  EXPECT_EQ(game.history().at(1).grid.cell(emptyCells[1]).value, 6);
  EXPECT_EQ(game.history().at(1).grid.cell(emptyCells[0]).value, 0);
}

TEST_F(HistoryTest, StepBackRestoresTheSnapshotsMarks) {
  enter(emptyCells[0], 3);
  game.showCandidates();
  enter(emptyCells[1], 5);
  game.showCandidates();
  game.stepBack();  // back to the snapshot taken after the 3: entries clear all marks
  for (const Cell& cell : game.board()) EXPECT_TRUE(cell.marks.empty());

  game.stepBack();  // the game's first snapshot, taken before any hint
  EXPECT_EQ(game.board(), start);
}

}  // namespace
}  // namespace varnik
