// board.h: the board model: cells, pencil marks and the 9 x 9 grid.
//
// Indices, the same everywhere in Varnik's code:
//  - rows and columns are 0-8, rows top to bottom, columns left to right, and a grid is
//    addressed [row][column];
//  - a cell is also addressed by one index 0-80 in row-major order: cell k is row k / 9,
//    column k % 9;
//  - a cell's value is its digit 1-9, 0 for an empty cell;
//  - the pencil mark of digit d sits at sub-row (d-1)/3, sub-column (d-1)%3 of the cell's 3 x 3
//    mark square, so 1 2 3 form its top row and 7 8 9 its bottom row.
// Only texts shown to the player count rows and columns from 1.
// Grids are plain values: copying one copies every cell with its marks, so no two grids ever
// share a cell. Where a cell is drawn is the look's business, not the model's.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <string>

#include "core/bits.h"

namespace varnik {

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

  constexpr int count() const { return bitCount(m_bits); }
  constexpr bool empty() const { return m_bits == 0; }
  constexpr std::uint16_t bits() const { return m_bits; }

  friend constexpr bool operator==(Marks, Marks) = default;

 private:
  constexpr explicit Marks(std::uint16_t bits) : m_bits(bits) {}
  std::uint16_t m_bits = 0;
};

struct Cell {
  int value = 0;       // 1-9, 0 = empty
  Marks marks;         // pencil marks, shown only while the cell is empty
  bool given = false;  // part of the puzzle as dealt: the player may not change it
  friend bool operator==(const Cell&, const Cell&) = default;
};

// First row (or column) of the 3 x 3 box holding row (or column) i: 0, 3 or 6.
constexpr int boxStart(int i) {
  return i / 3 * 3;
}

// Box number 0-8 of a cell, counted left to right, top to bottom.
constexpr int boxIndex(int row, int column) {
  return row / 3 * 3 + column / 3;
}

constexpr int cellIndex(int row, int column) {
  return row * 9 + column;
}
constexpr int rowOfCell(int k) {
  return k / 9;
}
constexpr int columnOfCell(int k) {
  return k % 9;
}

class Grid {
 public:
  // [row][column], both 0-8.
  Cell& at(int row, int column) { return cell(cellIndex(row, column)); }
  const Cell& at(int row, int column) const { return cell(cellIndex(row, column)); }

  // Cell index 0-80.
  Cell& cell(int k) {
    assert(k >= 0 && k < 81);
    return m_cells[static_cast<std::size_t>(k)];
  }
  const Cell& cell(int k) const {
    assert(k >= 0 && k < 81);
    return m_cells[static_cast<std::size_t>(k)];
  }

  auto begin() { return m_cells.begin(); }
  auto end() { return m_cells.end(); }
  auto begin() const { return m_cells.begin(); }
  auto end() const { return m_cells.end(); }

  friend bool operator==(const Grid&, const Grid&) = default;

 private:
  std::array<Cell, 81> m_cells{};
};

// A deep copy of the board at one moment, kept by the move history.
struct Snapshot {
  Grid grid;
};

// Makes exactly the filled cells givens; run when a game begins, so that the digits then on the
// board become its puzzle.
void markGivens(Grid& grid);

// The 81 digits of the grid in cell order, "0" for an empty cell; marks play no part.
std::string boardSignature(const Grid& grid);

// Sets the values from an 81-character signature ('0' or '.' = empty); false when malformed.
bool setValuesFromSignature(Grid& grid, const std::string& signature);

}  // namespace varnik
