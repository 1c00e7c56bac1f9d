// board_input_test.cpp: typed characters reach the game only as digits on an editable cell.
#include "view/board_input.h"

#include <gtest/gtest.h>

#include "core/tick_clock.h"
#include "game/game.h"
#include "tests/support/recording_screen.h"

namespace varnik {
namespace {

enum class Target { Nothing, Given, Empty, UserDigit };

struct KeyCase {
  const char* name;
  Target target;
  bool tentative;
  int ch;
  int value;  // expected value afterwards; -1 = as before
  int mark;   // digit whose mark is expected set afterwards; 0 = none set
  int redraws;
};

class BoardInput : public ::testing::TestWithParam<KeyCase> {
 protected:
  BoardInput() : clock(42), game(screen, clock) { game.startGrade(5); }

  // Selects the first cell of the kind and returns its row and column.
  std::pair<int, int> select(Target target) {
    for (int k = 1; k <= 81; ++k) {
      const Cell& cell = game.board().cell(k);
      const bool given = cell.editable == 0;
      if ((target == Target::Given && given) || (target != Target::Given && !given)) {
        const int row = rowOfFlat(k);
        const int column = columnOfFlat(k);
        game.selectCell(gridOrigin(column) + 30, gridOrigin(row) + 30);
        if (target == Target::UserDigit) game.enterDigit(4);
        return {row, column};
      }
    }
    ADD_FAILURE() << "no such cell";
    return {1, 1};
  }

  testing::RecordingScreen screen;
  FixedTickClock clock;
  Game game;
};

TEST_P(BoardInput, ActsOnlyOnDigitsForAnEditableSelectedCell) {
  const KeyCase& c = GetParam();
  auto [row, column] = c.target == Target::Nothing ? std::pair{5, 5} : select(c.target);
  const Cell before = game.board().at(row, column);
  const int redrawsBefore = screen.redraws;

  handleDigitKey(game, c.ch, c.tentative);

  const Cell& after = game.board().at(row, column);
  EXPECT_EQ(after.value, c.value < 0 ? before.value : c.value);
  for (int d = 1; d <= 9; ++d) EXPECT_EQ(after.marks.has(d), d == c.mark) << "mark " << d;
  EXPECT_EQ(screen.redraws - redrawsBefore, c.redraws);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BoardInput,
    ::testing::Values(KeyCase{"DigitEntersInEmptyCell", Target::Empty, false, '7', 7, 0, 1},
                      KeyCase{"NineIsADigit", Target::Empty, false, '9', 9, 0, 1},
                      KeyCase{"ZeroEmptiesUserCell", Target::UserDigit, false, '0', 0, 0, 1},
                      KeyCase{"TentativeDigitTogglesMark", Target::Empty, true, '7', 0, 7, 1},
                      KeyCase{"TentativeZeroDoesNothing", Target::UserDigit, true, '0', -1, 0, 0},
                      KeyCase{"DigitOnGivenIgnored", Target::Given, false, '5', -1, 0, 0},
                      KeyCase{"TentativeDigitOnGivenIgnored", Target::Given, true, '5', -1, 0, 0},
                      KeyCase{"CharBeforeZeroIgnored", Target::Empty, false, '/', -1, 0, 0},
                      KeyCase{"CharAfterNineIgnored", Target::Empty, false, ':', -1, 0, 0},
                      KeyCase{"LetterIgnored", Target::Empty, false, 'a', -1, 0, 0},
                      KeyCase{"WideCharIgnored", Target::Empty, false, 0x4E94, -1, 0, 0},
                      KeyCase{"NoSelectionIgnored", Target::Nothing, false, '5', -1, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// H, h and ? ask for a hint whatever is selected and whatever the mode; the hint fills nothing.
TEST(BoardInputHint, HAndQuestionMarkShowTheNextStep) {
  testing::RecordingScreen screen;
  FixedTickClock clock(42);
  Game game(screen, clock);
  game.startGrade(5);
  const Grid before = game.board();
  int expected = 0;
  for (const bool tentative : {false, true}) {
    for (const int ch : {'H', 'h', '?'}) {
      handleDigitKey(game, ch, tentative);
      ++expected;
      ASSERT_EQ(screen.messages.size(), static_cast<std::size_t>(expected)) << char(ch);
      EXPECT_TRUE(game.selectedCell().any()) << char(ch);
    }
  }
  EXPECT_EQ(game.board(), before);
  handleDigitKey(game, 'g', false);
  handleDigitKey(game, 'i', false);
  EXPECT_EQ(screen.messages.size(), static_cast<std::size_t>(expected));
}

}  // namespace
}  // namespace varnik
