// logic_singles.cpp: naked singles (a cell with one candidate left) and hidden singles (a digit
// with one place left in a unit).
#include "core/logic_techniques.h"
#include "core/logic_text.h"

namespace varnik::logic {

std::optional<Step> nakedSingle(const LogicBoard& board) {
  for (int c = 0; c < 81; ++c) {
    const std::uint16_t m = board.candidates(c);
    if (board.values()[static_cast<std::size_t>(c)] != 0 || std::popcount(m) != 1) continue;
    const int d = std::countr_zero(m);
    Step step;
    step.technique = Technique::NakedSingle;
    step.mainCell = c;
    step.cells = {c};
    step.digits = {d};
    step.placements = {{c, d}};
    step.explanation = "唯一候选数：" + cellName(c) + "只剩" + std::to_string(d) + "可填";
    return step;
  }
  return std::nullopt;
}

std::optional<Step> hiddenSingle(const LogicBoard& board) {
  // Boxes first: a player scans them most easily.
  for (const int unit : {18, 19, 20, 21, 22, 23, 24, 25, 26, 0,  1,  2,  3, 4,
                         5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17}) {
    const auto& cells = kUnits.cells[static_cast<std::size_t>(unit)];
    for (int d = 1; d <= 9; ++d) {
      const std::uint16_t places = placesIn(board, unit, d);
      if (std::popcount(places) != 1) continue;
      const int c = cells[static_cast<std::size_t>(std::countr_zero(places))];
      Step step;
      step.technique = Technique::HiddenSingle;
      step.mainCell = c;
      step.cells.assign(cells.begin(), cells.end());
      step.digits = {d};
      step.placements = {{c, d}};
      std::string where;
      if (unit < 9) {
        where = "第" + std::to_string(c % 9 + 1) + "列";
      } else if (unit < 18) {
        where = "第" + std::to_string(c / 9 + 1) + "行";
      } else {
        where = cellName(c);
      }
      step.explanation =
          "隐性唯一：" + unitName(unit) + "只有" + where + "能填" + std::to_string(d);
      return step;
    }
  }
  return std::nullopt;
}

}  // namespace varnik::logic
