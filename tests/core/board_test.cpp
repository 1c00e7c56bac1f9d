// board_test.cpp: indexing, box geometry, deep copies and givens of the board model, and the bit
// count of its masks.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "core/bits.h"
#include "core/board.h"

namespace varnik {
namespace {

TEST(BoardTest, CellIndexMapsRowMajor) {
  struct Case {
    int k, row, column;
  } cases[] = {{0, 0, 0}, {8, 0, 8}, {9, 1, 0}, {40, 4, 4}, {80, 8, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(rowOfCell(c.k), c.row) << c.k;
    EXPECT_EQ(columnOfCell(c.k), c.column) << c.k;
    EXPECT_EQ(cellIndex(c.row, c.column), c.k);
  }
  Grid grid;
  grid.cell(9).value = 7;
  EXPECT_EQ(grid.at(1, 0).value, 7);
}

TEST(BoardTest, BoxStartsAtRowsZeroThreeSix) {
  const int expected[] = {0, 0, 0, 3, 3, 3, 6, 6, 6};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(boxStart(i), expected[i]) << i;
  EXPECT_EQ(boxIndex(0, 8), 2);
  EXPECT_EQ(boxIndex(4, 4), 4);
  EXPECT_EQ(boxIndex(8, 0), 6);
}

TEST(BoardTest, CopiesAreDeep) {
  Grid source;
  source.at(2, 3).value = 5;
  source.at(2, 3).marks.set(2, true);
  Grid copy = source;
  copy.at(2, 3).value = 9;
  copy.at(2, 3).marks.toggle(2);
  copy.at(2, 3).marks.set(7, true);
  EXPECT_EQ(source.at(2, 3).value, 5);
  EXPECT_TRUE(source.at(2, 3).marks.has(2));
  EXPECT_FALSE(source.at(2, 3).marks.has(7));
}

TEST(BoardTest, MarksKeepEachDigit) {
  Marks marks;
  marks.set(1, true);
  marks.set(6, true);
  marks.set(8, true);
  EXPECT_TRUE(marks.has(1));
  EXPECT_TRUE(marks.has(6));
  EXPECT_TRUE(marks.has(8));
  EXPECT_FALSE(marks.has(9));
  EXPECT_EQ(marks.count(), 3);
}

TEST(BoardTest, GivensAreExactlyTheFilledCells) {
  Grid grid;
  grid.at(0, 0).value = 4;
  grid.at(4, 5).given = true;  // a given of an earlier game, now empty
  markGivens(grid);
  EXPECT_TRUE(grid.at(0, 0).given);
  EXPECT_FALSE(grid.at(4, 5).given);
  EXPECT_FALSE(grid.at(8, 8).given);
}

TEST(BoardTest, SignatureIgnoresMarks) {
  Grid a;
  a.at(0, 1).value = 3;
  Grid b = a;
  b.at(8, 8).marks.set(5, true);
  EXPECT_EQ(boardSignature(a), boardSignature(b));
  EXPECT_EQ(boardSignature(a).substr(0, 3), "030");
  EXPECT_EQ(boardSignature(a).size(), 81U);
}

// Every 16-bit mask, and a few wide ones, against the standard count.
TEST(BoardTest, BitCountCountsEveryMask) {
  for (std::uint32_t m = 0; m <= 0xFFFF; ++m) {
    ASSERT_EQ(bitCount(static_cast<std::uint16_t>(m)), std::popcount(m)) << m;
  }
  for (const std::uint32_t m : {0x10000U, 0x7FFFFFFU, 0x80000001U, 0xFFFFFFFFU}) {
    EXPECT_EQ(bitCount(m), std::popcount(m)) << m;
  }
}

}  // namespace
}  // namespace varnik
