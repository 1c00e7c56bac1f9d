// units.h: the 27 units (rows, columns, boxes) of the board and each cell's 20 peers, as tables
// built at compile time. Cells are 0-80 in row-major order.
#pragma once

#include <array>
#include <cstdint>

namespace varnik {

inline constexpr std::uint16_t kAllDigits = 0x3FE;  // bits 1-9, the same layout as Marks

// Units 0-8 are rows 1-9, 9-17 columns 1-9, 18-26 boxes 1-9 (left to right, top to bottom).
struct UnitTables {
  std::array<std::array<std::uint8_t, 9>, 27> cells{};    // the cells of a unit, in order
  std::array<std::array<std::uint8_t, 3>, 81> unitsOf{};  // row, column and box unit of a cell
  std::array<std::array<std::uint8_t, 20>, 81> peers{};   // cells sharing a unit, itself left out
};

constexpr int rowOf(int cell) {
  return cell / 9;
}
constexpr int columnOf(int cell) {
  return cell % 9;
}
constexpr int boxOf(int cell) {
  return cell / 27 * 3 + cell % 9 / 3;
}
constexpr bool sharesUnit(int a, int b) {
  return rowOf(a) == rowOf(b) || columnOf(a) == columnOf(b) || boxOf(a) == boxOf(b);
}

constexpr UnitTables makeUnitTables() {
  UnitTables t;
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 9; ++j) {
      t.cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
          static_cast<std::uint8_t>(i * 9 + j);
      t.cells[static_cast<std::size_t>(9 + i)][static_cast<std::size_t>(j)] =
          static_cast<std::uint8_t>(j * 9 + i);
      t.cells[static_cast<std::size_t>(18 + i)][static_cast<std::size_t>(j)] =
          static_cast<std::uint8_t>((i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3);
    }
  }
  for (int c = 0; c < 81; ++c) {
    const auto at = static_cast<std::size_t>(c);
    t.unitsOf[at] = {static_cast<std::uint8_t>(rowOf(c)),
                     static_cast<std::uint8_t>(9 + columnOf(c)),
                     static_cast<std::uint8_t>(18 + boxOf(c))};
    std::size_t n = 0;
    for (int p = 0; p < 81; ++p) {
      if (p != c && sharesUnit(c, p)) t.peers[at][n++] = static_cast<std::uint8_t>(p);
    }
  }
  return t;
}

inline constexpr UnitTables kUnits = makeUnitTables();

}  // namespace varnik
