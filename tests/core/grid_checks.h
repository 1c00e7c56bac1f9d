// grid_checks.h: helpers shared by the core and game tests.
#pragma once

#include <string>

#include "core/board.h"

namespace varnik::testing {

// Every row, column and box holds 1-9 exactly once.
inline bool isCompleteValidGrid(const Grid& grid) {
  for (int unit = 0; unit < 9; ++unit) {
    unsigned rowSeen = 0, columnSeen = 0, boxSeen = 0;
    for (int i = 0; i < 9; ++i) {
      rowSeen |= 1U << grid.at(unit, i).value;
      columnSeen |= 1U << grid.at(i, unit).value;
      boxSeen |= 1U << grid.at(unit / 3 * 3 + i / 3, unit % 3 * 3 + i % 3).value;
    }
    if (rowSeen != 0x3FE || columnSeen != 0x3FE || boxSeen != 0x3FE) return false;
  }
  return true;
}

inline int emptyCells(const Grid& grid) {
  int n = 0;
  for (const Cell& cell : grid) n += cell.value == 0 ? 1 : 0;
  return n;
}

inline Grid gridFrom(const std::string& signature) {
  Grid grid;
  setValuesFromSignature(grid, signature);
  return grid;
}

// A valid complete grid, for tests that need one without the generator.
inline const std::string kSolvedSignature =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

}  // namespace varnik::testing
