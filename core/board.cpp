// board.cpp: givens and signatures of the board model.
#include "core/board.h"

namespace varnik {

void markGivens(Grid& grid) {
  for (Cell& cell : grid) cell.given = cell.value != 0;
}

std::string boardSignature(const Grid& grid) {
  std::string text(81, '0');
  for (int k = 0; k < 81; ++k) {
    text[static_cast<std::size_t>(k)] = static_cast<char>('0' + grid.cell(k).value);
  }
  return text;
}

bool setValuesFromSignature(Grid& grid, const std::string& signature) {
  if (signature.size() != 81) return false;
  for (char ch : signature) {
    if (ch != '.' && (ch < '0' || ch > '9')) return false;
  }
  for (int k = 0; k < 81; ++k) {
    const char ch = signature[static_cast<std::size_t>(k)];
    grid.cell(k).value = ch == '.' ? 0 : ch - '0';
  }
  return true;
}

}  // namespace varnik
