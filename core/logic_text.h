// logic_text.h: the pieces the logical solver's Chinese explanations are built from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnik {

// "第3行第5列" for cell 22.
std::string cellName(int cell);
// "第3行", "第5列" or "第2宫" for units 0-8, 9-17 and 18-26.
std::string unitName(int unit);
// "3", "3、7", ... for the digits of a bit mask (bits 1-9) or a list.
std::string digitsText(std::uint16_t digits);
// "第1行第2列、第3行第4列" for a list of cells.
std::string cellsText(const std::vector<int>& cells);

}  // namespace varnik
