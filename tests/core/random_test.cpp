// random_test.cpp: the C runtime generator copy and the reseeding rule.
#include <gtest/gtest.h>

#include "core/random.h"

namespace varnik {
namespace {

TEST(RandomTest, MatchesTheClassicRuntimeSequence) {
  // The first values of the classic C runtime after srand(1) and srand(42).
  CrtRandom crt;
  crt.seed(1);
  for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(crt.next(), expected);
  crt.seed(42);
  for (int expected : {175, 400, 17869, 30056, 16083}) EXPECT_EQ(crt.next(), expected);
}

TEST(RandomTest, ReseedAddsTheAccumulator) {
  FixedTickClock clock(1000);
  Random random(clock);
  random.reseed();
  EXPECT_EQ(random.lastSeed(), 1000U);
  // S grew by (1000 & 255) + 100 = 332, so a reseed in the same tick differs.
  random.reseed();
  EXPECT_EQ(random.lastSeed(), 1332U);
  clock.advance(10);
  random.reseed();
  EXPECT_EQ(random.lastSeed(), 1010U + 332U + (1332U & 255U) + 100U);
}

TEST(RandomTest, BetweenCoversBothEnds) {
  FixedTickClock clock(7);
  Random random(clock);
  random.reseed();
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = random.between(37, 45);
    ASSERT_GE(v, 37);
    ASSERT_LE(v, 45);
    sawLow |= v == 37;
    sawHigh |= v == 45;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

}  // namespace
}  // namespace varnik
