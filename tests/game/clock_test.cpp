// clock_test.cpp: the game clock: formatting, start / pause, ticks and resets.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game_fixture.h"

namespace varnik {
namespace {

TEST(ClockTest, FormatsWithoutLeadingZerosAndWrapsHoursAtADay) {
  struct Case {
    std::int64_t seconds;
    std::string pattern;
    std::string expected;
  } cases[] = {
      {0, "h小时m分s秒", "0小时0分0秒"},
      {3725, "h小时m分s秒", "1小时2分5秒"},
      {86400, "h小时m分s秒", "0小时0分0秒"},
      {90061, "h小时m分s秒", "1小时1分1秒"},
      {90061, "d天h小时m分s秒", "1天1小时1分1秒"},
      {59, "m:s", "0:59"},
      {7, "s s", "7 s"},  // only the first occurrence is replaced
      {7, "时间", "时间"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatElapsed(c.seconds, c.pattern), c.expected) << c.seconds;
}

using ClockGameTest = testing::GameFixture;

TEST_F(ClockGameTest, StartPauseAndResumeKeepCounting) {
  game.startGrade(5);
  EXPECT_FALSE(screen.clockRunning);
  EXPECT_EQ(screen.clockLabel, "");

  game.toggleTimer();
  EXPECT_TRUE(screen.clockRunning);
  EXPECT_TRUE(game.clock().running);
  for (int i = 0; i < 3725; ++i) game.timerTick();
  EXPECT_EQ(screen.clockLabel, "已用时：1小时2分5秒");

  game.toggleTimer();  // pause keeps the text
  EXPECT_FALSE(screen.clockRunning);
  EXPECT_FALSE(game.clock().running);
  EXPECT_EQ(screen.clockLabel, "已用时：1小时2分5秒");

  game.toggleTimer();
  game.timerTick();
  EXPECT_EQ(screen.clockLabel, "已用时：1小时2分6秒");
}

TEST_F(ClockGameTest, NewGamesStopAndResetTheClock) {
  for (const bool own : {false, true}) {
    game.startGrade(3);
    game.toggleTimer();
    game.timerTick();
    if (own) {
      game.manualSetting();
    } else {
      game.startGrade(3);
    }
    EXPECT_FALSE(screen.clockRunning) << own;
    EXPECT_FALSE(game.clock().running) << own;
    EXPECT_EQ(game.clock().elapsedSeconds, 0) << own;
    EXPECT_EQ(screen.clockLabel, "") << own;
  }
}

TEST_F(ClockGameTest, SolvingLeavesTheClockRunning) {
  game.startGrade(1);
  game.toggleTimer();
  const int last = fillAllButOne();
  selectFlat(last);
  game.enterDigit(game.solution().cell(last).value);
  ASSERT_EQ(screen.messages.size(), 1U);
  EXPECT_TRUE(screen.clockRunning);
  EXPECT_TRUE(game.clock().running);
}

}  // namespace
}  // namespace varnik
