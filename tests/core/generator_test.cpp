// generator_test.cpp: the complete-grid generator over many seeds.
#include <gtest/gtest.h>

#include "core/generator.h"
#include "grid_checks.h"

namespace varnik {
namespace {

TEST(GeneratorTest, EverySuccessIsAValidCompleteGrid) {
  FixedTickClock clock(0);
  Random random(clock);
  int successes = 0;
  for (std::uint32_t reading = 0; reading < 5000; ++reading) {
    clock.set(reading * 2654435761U);
    Grid board, solution;
    if (!generateGrid(random, board, solution)) continue;
    ++successes;
    ASSERT_TRUE(testing::isCompleteValidGrid(solution)) << "clock " << clock.ticks();
    ASSERT_EQ(board, solution);
    for (const Cell& cell : board) ASSERT_TRUE(cell.marks.empty());
  }
  // Most attempts succeed; a generator that always fails would pass the loop above.
  EXPECT_GT(successes, 2500);
}

TEST(GeneratorTest, SameClockGivesSameGrid) {
  FixedTickClock clock(123456);
  Random first(clock), second(clock);
  std::optional<Grid> a, b;
  while (!(a = generateAttempt(first))) {
  }
  while (!(b = generateAttempt(second))) {
  }
  EXPECT_EQ(boardSignature(*a), boardSignature(*b));
}

TEST(GeneratorTest, FailedAttemptLeavesBoardAndSolutionUntouched) {
  FixedTickClock clock(0);
  std::uint32_t failing = 0;
  for (std::uint32_t reading = 1;; ++reading) {
    clock.set(reading);
    Random fresh(clock);
    if (!generateAttempt(fresh)) {
      failing = reading;
      break;
    }
  }
  clock.set(failing);
  Random random(clock);
  Grid board = testing::gridFrom(testing::kSolvedSignature);
  board.at(2, 3).marks.set(4, true);
  board.at(2, 3).given = true;
  Grid solution = testing::gridFrom(testing::kSolvedSignature);
  const Grid boardBefore = board, solutionBefore = solution;
  EXPECT_FALSE(generateGrid(random, board, solution));
  EXPECT_EQ(board, boardBefore);
  EXPECT_EQ(solution, solutionBefore);
}

}  // namespace
}  // namespace varnik
