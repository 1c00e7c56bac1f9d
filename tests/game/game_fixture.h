// game_fixture.h: a seeded game with a recording screen, and small helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/support/recording_screen.h"

namespace varnik::testing {

class GameFixture : public ::testing::Test {
 protected:
  void select(int row, int column) { game.selectCell(gridOrigin(column) + 1, gridOrigin(row) + 1); }
  // The first empty cell in flat order, or 0.
  int firstEmpty() const {
    for (int k = 1; k <= 81; ++k) {
      if (game.board().cell(k).value == 0) return k;
    }
    return 0;
  }
  int firstGiven() const {
    for (int k = 1; k <= 81; ++k) {
      if (game.board().cell(k).editable == 0) return k;
    }
    return 0;
  }
  void selectFlat(int k) { select(rowOfFlat(k), columnOfFlat(k)); }
  // Fills every empty cell but the last with its solution digit; returns that last cell.
  int fillAllButOne() {
    int last = 0;
    for (int k = 81; k >= 1 && last == 0; --k) {
      if (game.board().cell(k).value == 0) last = k;
    }
    for (int k = 1; k < last; ++k) {
      if (game.board().cell(k).value != 0) continue;
      selectFlat(k);
      game.enterDigit(game.solution().cell(k).value);
    }
    return last;
  }

  RecordingScreen screen;
  FixedTickClock ticks{42};
  Game game{screen, ticks};
};

}  // namespace varnik::testing
