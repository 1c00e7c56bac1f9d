// board.h: the board model: cells, pencil marks and the 9 x 9 grid.
//
// Conventions used everywhere in Varnik:
//  - rows and columns are numbered 1-9, rows top to bottom, columns left to right, and a grid is
//    addressed [row][column];
//  - a grid is also addressed by a flat index 1-81 in row-major order: k is row (k-1)/9 + 1,
//    column (k-1)%9 + 1;
//  - a cell's value is its digit 1-9, 0 for an empty cell;
//  - the pencil mark of digit d sits at sub-row (d-1)/3 + 1, sub-column (d-1)%3 + 1 of the cell's
//    3 x 3 mark square, so 1 2 3 form its top row and 7 8 9 its bottom row.
// Grids are plain values: copying one copies every cell with its marks, so no two grids ever
// share a cell.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <string>

namespace varnik {

// Pixel position of a cell's top-left corner on the 558 x 558 board drawing.
struct CellOrigin {
  int top = 0;
  int left = 0;
  friend bool operator==(const CellOrigin&, const CellOrigin&) = default;
};

// The nine pencil marks of a cell, kept as bits 1-9 of a mask so that candidate sets are
// computed and compared with a few instructions.
class Marks {
 public:
  static constexpr std::uint16_t kAll = 0x3FE;  // bits 1..9

  constexpr Marks() = default;
  static constexpr Marks fromBits(std::uint16_t bits) { return Marks(bits & kAll); }

  constexpr bool has(int digit) const { return (m_bits >> digit) & 1U; }
  constexpr void set(int digit, bool on) {
    assert(digit >= 1 && digit <= 9);
    const auto bit = static_cast<std::uint16_t>(1U << digit);
    m_bits =
        on ? static_cast<std::uint16_t>(m_bits | bit) : static_cast<std::uint16_t>(m_bits & ~bit);
  }
  constexpr void toggle(int digit) { set(digit, !has(digit)); }
  constexpr void clear() { m_bits = 0; }

  // The mark at sub-row j, sub-column k (both 1-3) of the cell's mark square.
  constexpr bool at(int j, int k) const { return has((j - 1) * 3 + k); }

  constexpr int count() const { return std::popcount(m_bits); }
  constexpr bool empty() const { return m_bits == 0; }
  constexpr std::uint16_t bits() const { return m_bits; }

  friend constexpr bool operator==(Marks, Marks) = default;

 private:
  constexpr explicit Marks(std::uint16_t bits) : m_bits(bits) {}
  std::uint16_t m_bits = 0;
};

struct Cell {
  CellOrigin origin;
  int value = 0;     // 1-9, 0 = empty
  Marks marks;       // pencil marks, shown only while the cell is empty
  int editable = 0;  // 1 = the player may change it (it was empty when the game began)
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Pixel offsets of the nine rows and columns on the board drawing; the steps are 61 pixels
// except after the fourth and sixth entries, where they are 62.
inline constexpr std::array<int, 9> GridOrigins{4, 65, 126, 187, 249, 310, 372, 433, 494};

// GridOrigins with the 1-based index used for rows and columns.
constexpr int gridOrigin(int i) {
  return GridOrigins[static_cast<std::size_t>(i - 1)];
}

// First row (or column) of the 3 x 3 box holding row (or column) i: 1, 4 or 7.
constexpr int boxStart(int i) {
  return i <= 3 ? 1 : (i <= 6 ? 4 : 7);
}

// Box number 0-8 of a cell, counted left to right, top to bottom.
constexpr int boxIndex(int row, int column) {
  return (row - 1) / 3 * 3 + (column - 1) / 3;
}

constexpr int flatIndex(int row, int column) {
  return (row - 1) * 9 + column;
}
constexpr int rowOfFlat(int k) {
  return (k - 1) / 9 + 1;
}
constexpr int columnOfFlat(int k) {
  return (k - 1) % 9 + 1;
}

class Grid {
 public:
  // [row][column], both 1-9.
  Cell& at(int row, int column) { return m_cells[slot(flatIndex(row, column))]; }
  const Cell& at(int row, int column) const { return m_cells[slot(flatIndex(row, column))]; }

  // Flat index 1-81.
  Cell& cell(int k) { return m_cells[slot(k)]; }
  const Cell& cell(int k) const { return m_cells[slot(k)]; }

  auto begin() { return m_cells.begin(); }
  auto end() { return m_cells.end(); }
  auto begin() const { return m_cells.begin(); }
  auto end() const { return m_cells.end(); }

  friend bool operator==(const Grid&, const Grid&) = default;

 private:
  static std::size_t slot(int k) {
    assert(k >= 1 && k <= 81);
    return static_cast<std::size_t>(k - 1);
  }
  std::array<Cell, 81> m_cells{};
};

// A deep copy of the board at one moment, kept by the move history.
struct Snapshot {
  Grid grid;
};

// Gives every cell its pixel origin and makes exactly the empty cells editable; run when a game
// begins, so that the digits then on the board become its givens.
void layOutCells(Grid& grid);

// The 81 digits of the grid in flat order, "0" for an empty cell; marks play no part.
std::string boardSignature(const Grid& grid);

// Sets the values from an 81-character signature ('0' or '.' = empty); false when malformed.
bool setValuesFromSignature(Grid& grid, const std::string& signature);

}  // namespace varnik
