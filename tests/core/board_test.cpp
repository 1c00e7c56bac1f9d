// board_test.cpp: indexing, box geometry, deep copies and cell layout of the board model.
#include <gtest/gtest.h>

#include "core/board.h"

namespace varnik {
namespace {

TEST(BoardTest, FlatIndexMapsRowMajor) {
  struct Case {
    int k, row, column;
  } cases[] = {{1, 1, 1}, {9, 1, 9}, {10, 2, 1}, {41, 5, 5}, {81, 9, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(rowOfFlat(c.k), c.row) << c.k;
    EXPECT_EQ(columnOfFlat(c.k), c.column) << c.k;
    EXPECT_EQ(flatIndex(c.row, c.column), c.k);
  }
  Grid grid;
  grid.cell(10).value = 7;
  EXPECT_EQ(grid.at(2, 1).value, 7);
}

TEST(BoardTest, BoxStartsAtRowsOneFourSeven) {
  const int expected[] = {1, 1, 1, 4, 4, 4, 7, 7, 7};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(boxStart(i), expected[i - 1]) << i;
}

TEST(BoardTest, CopiesAreDeep) {
  Grid source;
  source.at(3, 4).value = 5;
  source.at(3, 4).marks.set(2, true);
  Grid copy = source;
  copy.at(3, 4).value = 9;
  copy.at(3, 4).marks.toggle(2);
  copy.at(3, 4).marks.set(7, true);
  EXPECT_EQ(source.at(3, 4).value, 5);
  EXPECT_TRUE(source.at(3, 4).marks.has(2));
  EXPECT_FALSE(source.at(3, 4).marks.has(7));
}

TEST(BoardTest, MarksSitInTheirSubSquare) {
  Marks marks;
  marks.set(1, true);
  marks.set(6, true);
  marks.set(8, true);
  EXPECT_TRUE(marks.at(1, 1));
  EXPECT_TRUE(marks.at(2, 3));
  EXPECT_TRUE(marks.at(3, 2));
  EXPECT_FALSE(marks.at(3, 3));
  EXPECT_EQ(marks.count(), 3);
}

TEST(BoardTest, LayoutSetsOriginsAndMakesEmptyCellsEditable) {
  Grid grid;
  grid.at(1, 1).value = 4;
  grid.at(5, 6).editable = 0;  // a given of an earlier game, now empty
  layOutCells(grid);
  EXPECT_EQ(grid.at(1, 1).editable, 0);
  EXPECT_EQ(grid.at(5, 6).editable, 1);
  EXPECT_EQ(grid.at(5, 6).origin, (CellOrigin{249, 310}));
  EXPECT_EQ(grid.at(9, 9).origin, (CellOrigin{494, 494}));
  EXPECT_EQ(grid.at(4, 7).origin, (CellOrigin{187, 372}));
}

TEST(BoardTest, SignatureIgnoresMarks) {
  Grid a;
  a.at(1, 2).value = 3;
  Grid b = a;
  b.at(9, 9).marks.set(5, true);
  EXPECT_EQ(boardSignature(a), boardSignature(b));
  EXPECT_EQ(boardSignature(a).substr(0, 3), "030");
  EXPECT_EQ(boardSignature(a).size(), 81U);
}

}  // namespace
}  // namespace varnik
