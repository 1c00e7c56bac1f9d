// logic_fish.cpp: X-wing, swordfish and jellyfish. When a digit's places in n rows all lie in the
// same n columns, each of those columns takes the digit in one of the rows, so the rest of the
// columns cannot take it (and the same with rows and columns swapped).
#include "core/logic_techniques.h"
#include "core/logic_text.h"

namespace varnik::logic {
namespace {

constexpr Technique fishTechnique(int size) {
  return size == 2 ? Technique::XWing : (size == 3 ? Technique::Swordfish : Technique::Jellyfish);
}
const char* fishName(int size) {
  return size == 2 ? "X翼" : (size == 3 ? "剑鱼" : "水母");
}

std::string linesText(int firstUnit, std::uint16_t lines) {
  std::string text;
  for (int i = 0; i < 9; ++i) {
    if (!(lines & (1U << i))) continue;
    if (!text.empty()) text += "、";
    text += unitName(firstUnit + i);
  }
  return text;
}

}  // namespace

std::optional<Step> fish(const LogicBoard& board, int size) {
  for (int d = 1; d <= 9; ++d) {
    for (const int base : {0, 9}) {  // rows as base lines, then columns
      const int cover = base == 0 ? 9 : 0;
      std::array<std::uint16_t, 9> places{};
      std::uint16_t eligible = 0;
      for (int i = 0; i < 9; ++i) {
        places[static_cast<std::size_t>(i)] = placesIn(board, base + i, d);
        const int n = std::popcount(places[static_cast<std::size_t>(i)]);
        if (n >= 2 && n <= size) eligible |= static_cast<std::uint16_t>(1U << i);
      }
      std::optional<Step> found;
      forEachSubset(eligible, size, 0, [&](std::uint16_t lines) {
        std::uint16_t crossing = 0;
        for (int i = 0; i < 9; ++i) {
          if (lines & (1U << i)) crossing |= places[static_cast<std::size_t>(i)];
        }
        if (std::popcount(crossing) != size) return false;
        Step step;
        for (int j = 0; j < 9; ++j) {
          if (!(crossing & (1U << j))) continue;
          for (int i = 0; i < 9; ++i) {
            if (lines & (1U << i)) continue;
            eliminate(
                board, step,
                kUnits.cells[static_cast<std::size_t>(cover + j)][static_cast<std::size_t>(i)], d);
          }
        }
        if (step.eliminations.empty()) return false;
        step.technique = fishTechnique(size);
        step.mainCell = step.eliminations.front().cell;
        for (int i = 0; i < 9; ++i) {
          if (!(lines & (1U << i))) continue;
          for (const std::uint8_t c : kUnits.cells[static_cast<std::size_t>(base + i)]) {
            if (board.candidates(c) & bitOf(d)) step.cells.push_back(c);
          }
        }
        step.digits = {d};
        const std::string digit = std::to_string(d);
        step.explanation = std::string(fishName(size)) + "：" + linesText(base, lines) + "的" +
                           digit + "都只能在" + linesText(cover, crossing) + "，" +
                           linesText(cover, crossing) + "的其余格不能填" + digit;
        found = std::move(step);
        return true;
      });
      if (found) return found;
    }
  }
  return std::nullopt;
}

}  // namespace varnik::logic
