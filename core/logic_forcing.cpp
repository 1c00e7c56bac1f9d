// logic_forcing.cpp: the parts of a forcing step that every kind of forcing chain shares.
#include "core/logic_forcing.h"

#include <algorithm>

#include "core/logic_techniques.h"
#include "core/logic_text.h"

namespace varnik::logic {
namespace {

void keepFirstOfEach(std::vector<int>& items) {
  std::vector<int> unique;
  for (const int i : items) {
    if (std::find(unique.begin(), unique.end(), i) == unique.end()) unique.push_back(i);
  }
  items = std::move(unique);
}

// "第1行第2列填5" or "删去第1行第2列的5、第3行第4列的7" (the first few, then "等N处").
std::string resultText(const Step& step) {
  if (!step.placements.empty()) {
    std::string text;
    for (const CellDigit& p : step.placements) {
      if (!text.empty()) text += "、";
      text += cellName(p.cell) + "填" + std::to_string(p.digit);
    }
    return text;
  }
  std::string text = "删去";
  const std::size_t shown = std::min<std::size_t>(step.eliminations.size(), 3);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += "、";
    text += cellName(step.eliminations[i].cell) + "的" + std::to_string(step.eliminations[i].digit);
  }
  if (shown < step.eliminations.size()) {
    text += "等" + std::to_string(step.eliminations.size()) + "处";
  }
  return text;
}

}  // namespace

std::string factText(int cell, int digit, bool value) {
  return cellName(cell) + (value ? "是" : "不是") + std::to_string(digit);
}

std::string placesText(int unit, std::uint16_t places) {
  std::string text;
  for (int i = 0; i < 9; ++i) {
    if (!(places & (1U << i))) continue;
    const int cell = kUnits.cells[static_cast<std::size_t>(unit)][static_cast<std::size_t>(i)];
    if (!text.empty()) text += "、";
    text += unit < 18 ? std::to_string(i + 1) : cellName(cell);
  }
  if (unit < 9) return "第" + text + "列";
  if (unit < 18) return "第" + text + "行";
  return text;
}

std::optional<Cells> knownSolution(const LogicBoard& board) {
  const SolveResult result = solveCells(board.values());
  if (result.count != SolutionCount::One) return std::nullopt;
  for (int c = 0; c < 81; ++c) {
    const auto at = static_cast<std::size_t>(c);
    if (board.values()[at] == 0 && !(board.candidates(c) & bitOf(result.solution[at]))) {
      return std::nullopt;
    }
  }
  return result.solution;
}

void finishForcingStep(Step& step, const std::string& head, const std::string& nudge,
                       const std::vector<std::string>& detail, std::vector<int> restsOnCells,
                       std::vector<int> restsOnDigits) {
  step.mainCell =
      step.placements.empty() ? step.eliminations.front().cell : step.placements.front().cell;
  keepFirstOfEach(restsOnCells);
  keepFirstOfEach(restsOnDigits);
  std::sort(restsOnDigits.begin(), restsOnDigits.end());
  step.cells = std::move(restsOnCells);
  step.digits = std::move(restsOnDigits);
  step.explanation = head + "，故" + resultText(step);
  // The nudge says where to start without giving away the answer: a start at the very cell the
  // step fills becomes that cell's box.
  const std::string name = head.substr(0, head.find("：") + std::string_view("：").size());
  step.nudge = name + nudge;
  for (const CellDigit& p : step.placements) {
    if (nudge.find(cellName(p.cell)) == std::string::npos) continue;
    const int box = kUnits.unitsOf[static_cast<std::size_t>(p.cell)][2];
    step.nudge = name + "看" + unitName(box) + "的数字" + std::to_string(p.digit);
  }
  for (const std::string& line : detail) {
    if (!step.detail.empty()) step.detail += '\n';
    step.detail += line;
  }
}

}  // namespace varnik::logic
