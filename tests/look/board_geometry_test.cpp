// board_geometry_test.cpp: which cell a press on the board selects.
#include "look/board_geometry.h"

#include <gtest/gtest.h>

namespace varnik {
namespace {

TEST(HitTest, TheLargestOriginBeforeThePointWins) {
  // Nothing selected yet and x in the margin: only a row, so nothing is selected.
  EXPECT_FALSE(cellAt(3, 300, SelectedCell{}).any());
  EXPECT_EQ(cellAt(3, 300, SelectedCell{}), (SelectedCell{4, -1}));

  // Pressed one after the other; a coordinate in the margin keeps that part of the selection.
  struct Case {
    int x, y;
    SelectedCell expected;  // row, column
  } cases[] = {
      {65, 65, {0, 0}},   {66, 66, {1, 1}},
      {300, 250, {4, 4}}, {3, 130, {2, 4}},  // x in the margin keeps the column
      {600, 900, {8, 8}}, {495, 4, {8, 8}},  // no upper bound
      {5, 5, {0, 0}},     {4, 558, {8, 0}},
  };
  SelectedCell selected;
  for (const auto& c : cases) {
    selected = cellAt(c.x, c.y, selected);
    EXPECT_EQ(selected, c.expected) << c.x << "," << c.y;
  }
}

TEST(HitTest, OriginsAndLinesLieWhereTheBoardIsDrawn) {
  EXPECT_EQ(GridOrigins, (std::array<int, 9>{4, 65, 126, 187, 249, 310, 372, 433, 494}));
  EXPECT_EQ(boxLineOffset(0), 1);
  EXPECT_EQ(boxLineOffset(3), 556);
  // Every column's last pixel still belongs to it, the next line to the column before.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(cellAt(gridOrigin(i + 1), 100, {}).column, i) << i;
    EXPECT_EQ(cellAt(gridOrigin(i + 1) + 1, 100, {}).column, i + 1) << i;
  }
}

}  // namespace
}  // namespace varnik
