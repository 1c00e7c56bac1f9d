// window_place_test.cpp: where a window opens among the copies already open.
#include "win/window_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnik {
namespace {

TEST(OpeningCorner, CentresThenStepsOffTakenCornersWithinTheWorkArea) {
  const RECT work{0, 40, 1280, 1024};  // a task bar along the top
  const SIZE size{755, 699};
  const struct {
    const char* what;
    std::vector<POINT> taken;
    POINT expected;
  } cases[] = {
      {"none open", {}, {262, 182}},
      {"another copy elsewhere", {{0, 40}}, {262, 182}},
      {"a copy in the middle", {{262, 182}}, {316, 236}},
      {"two in a cascade", {{262, 182}, {316, 236}}, {370, 290}},
      // 290 + 54 + 699 passes the bottom: back to the top left corner.
      {"the cascade reaches the bottom", {{262, 182}, {316, 236}, {370, 290}}, {0, 40}},
      {"and on from there", {{262, 182}, {316, 236}, {370, 290}, {0, 40}}, {54, 94}},
  };
  for (const auto& c : cases) {
    const POINT at = openingCorner(size, work, 54, c.taken);
    EXPECT_EQ(at.x, c.expected.x) << c.what;
    EXPECT_EQ(at.y, c.expected.y) << c.what;
  }
}

TEST(OpeningCorner, AWindowLargerThanTheWorkAreaKeepsItsTitleBarOnIt) {
  const POINT at = openingCorner({1510, 1398}, {0, 0, 1280, 1024}, 108, {});
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
  // Every place taken: it still opens, over one of them.
  const POINT over = openingCorner({1510, 1398}, {0, 0, 1280, 1024}, 108, {{0, 0}});
  EXPECT_EQ(over.x, 0);
  EXPECT_EQ(over.y, 0);
}

}  // namespace
}  // namespace varnik
