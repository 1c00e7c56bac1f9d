// soak_test.cpp: drives a game with 100,000 seeded random operations and checks its invariants
// after each: the history is never empty, the givens of a generated game never change, and the
// board's digits match the last snapshot's.
#include <gtest/gtest.h>

#include <random>

#include "game_fixture.h"
#include "look/board_geometry.h"

namespace varnik {
namespace {

class SoakTest : public testing::GameFixture {
 protected:
  void rememberGivens() { givens = game.board(); }

  void checkInvariants(int step, int op) {
    ASSERT_FALSE(game.history().empty()) << step;
    ASSERT_EQ(boardSignature(game.board()), boardSignature(game.history().last().grid))
        << "step " << step << " op " << op;
    if (game.ownPuzzle()) return;
    for (int k = 0; k < 81; ++k) {
      const Cell& given = givens.cell(k);
      ASSERT_EQ(game.board().cell(k).given, given.given) << step;
      if (given.given) {
        ASSERT_EQ(game.board().cell(k).value, given.value) << step;
      }
    }
  }

  Grid givens;
};

TEST_F(SoakTest, RandomPlayKeepsTheInvariants) {
  std::mt19937 rng(20261212);
  auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  game.startGrade(5);
  rememberGivens();
  for (int step = 0; step < 100000; ++step) {
    const int op = roll(100);
    ticks.advance(static_cast<std::uint32_t>(roll(50)));
    if (op < 30) {
      const int x = roll(600);
      const int y = roll(600);
      const SelectedCell at = cellAt(x, y, game.selectedCell());
      game.selectCell(at.row, at.column);
    } else if (op < 65) {
      // Typed digits reach the game only for a selected editable cell.
      if (game.selectedEditable()) game.enterDigit(roll(10));
    } else if (op < 80) {
      if (game.selectedEditable()) game.toggleMark(1 + roll(9));
    } else if (op < 86) {
      game.showCandidates();
    } else if (op < 97) {
      game.stepBack();
    } else if (op < 99) {
      game.startGrade(1 + roll(9));
      rememberGivens();
    } else {
      game.manualSetting();
    }
    checkInvariants(step, op);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace varnik
