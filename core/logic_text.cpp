// logic_text.cpp: names of cells, units and digits in the explanations.
#include "core/logic_text.h"

#include <bit>

namespace varnik {

std::string cellName(int cell) {
  return "第" + std::to_string(cell / 9 + 1) + "行第" + std::to_string(cell % 9 + 1) + "列";
}

std::string unitName(int unit) {
  const std::string n = std::to_string(unit % 9 + 1);
  if (unit < 9) return "第" + n + "行";
  if (unit < 18) return "第" + n + "列";
  return "第" + n + "宫";
}

std::string digitsText(std::uint16_t digits) {
  std::string text;
  while (digits != 0) {
    const int d = std::countr_zero(digits);
    digits &= static_cast<std::uint16_t>(digits - 1);
    if (!text.empty()) text += "、";
    text += std::to_string(d);
  }
  return text;
}

std::string cellsText(const std::vector<int>& cells) {
  std::string text;
  for (const int c : cells) {
    if (!text.empty()) text += "、";
    text += cellName(c);
  }
  return text;
}

}  // namespace varnik
