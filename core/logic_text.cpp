// logic_text.cpp: names of cells, units and digits in the explanations.
#include "core/logic_text.h"

#include "core/logic.h"

#include <algorithm>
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

std::string digitsText(const std::vector<int>& digits) {
  std::uint16_t mask = 0;
  for (const int d : digits) mask |= static_cast<std::uint16_t>(1U << d);
  return digitsText(mask);
}

std::string cellsText(std::vector<int> cells) {
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  if (cells.empty()) return {};
  const bool oneColumn = cells.size() > 1 && std::all_of(cells.begin(), cells.end(), [&](int c) {
                           return c % 9 == cells.front() % 9;
                         });
  std::string text;
  if (oneColumn) {
    text = "第";
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) text += "、";
      text += std::to_string(cells[i] / 9 + 1);
    }
    return text + "行第" + std::to_string(cells.front() % 9 + 1) + "列";
  }
  for (std::size_t i = 0; i < cells.size();) {
    std::size_t end = i;
    while (end < cells.size() && cells[end] / 9 == cells[i] / 9) ++end;
    if (!text.empty()) text += "、";
    text += "第" + std::to_string(cells[i] / 9 + 1) + "行第";
    for (std::size_t j = i; j < end; ++j) {
      if (j > i) text += "、";
      text += std::to_string(cells[j] % 9 + 1);
    }
    text += "列";
    i = end;
  }
  return text;
}

std::string cellWithDigits(int cell, std::uint16_t digits) {
  return cellName(cell) + "（" + digitsText(digits) + "）";
}

std::string effectsText(const Step& step) {
  std::string text;
  const auto add = [&](const CellDigit& cd, char op) {
    if (!text.empty()) text += ' ';
    text += {'r', static_cast<char>('1' + cd.cell / 9), 'c', static_cast<char>('1' + cd.cell % 9),
             op,  static_cast<char>('0' + cd.digit)};
  };
  for (const CellDigit& p : step.placements) add(p, '=');
  for (const CellDigit& e : step.eliminations) add(e, '-');
  return text;
}

}  // namespace varnik
