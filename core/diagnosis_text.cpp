// diagnosis_text.cpp: the sentences of the diagnoses.
#include "core/diagnosis_text.h"

#include <algorithm>

#include "core/units.h"

namespace varnik::diagnosis {

namespace {

std::string number(int n) {
  return std::to_string(n);
}

std::string cellName(int cell) {
  return "第" + number(rowOf(cell) + 1) + "行第" + number(columnOf(cell) + 1) + "列";
}

std::string unitName(int unit) {
  const std::string n = number(unit % 9 + 1);
  if (unit < 9) return "第" + n + "行";
  if (unit < 18) return "第" + n + "列";
  return "第" + n + "宫";
}

std::string joined(const std::vector<int>& numbers) {
  std::string text;
  for (const int n : numbers) text += (text.empty() ? "" : "、") + number(n);
  return text;
}

std::string singleText(const ForcedDigit& single) {
  if (single.unit < 0) return cellName(single.cell) + "只能填" + number(single.digit);
  return unitName(single.unit) + "的" + number(single.digit) + "只能填在" + cellName(single.cell);
}

std::string factText(const Reason& reason) {
  switch (reason.kind) {
    case ReasonKind::DeadCell:
      return cellName(reason.cell) + "无数可填";
    case ReasonKind::NoPlace:
      return unitName(reason.unit) + "的" + number(reason.digit) + "无处可填";
    case ReasonKind::Clash:
      return cellName(reason.cell) + "的" + number(reason.digit) + "与它同在" +
             unitName(reason.unit);
    case ReasonKind::None:
      break;
  }
  return {};
}

// "第8行第1列的5" or "第8行第1、4列的5、7": the digits in the order of the cells.
std::string givensText(const Cells& cells, std::vector<int> given) {
  std::sort(given.begin(), given.end());
  std::vector<int> digits;
  for (const int c : given) digits.push_back(cells[static_cast<std::size_t>(c)]);
  return cellList(given) + "的" + joined(digits);
}

}  // namespace

std::string cellList(std::vector<int> cells) {
  std::sort(cells.begin(), cells.end());
  if (cells.empty()) return {};
  const bool oneColumn = std::all_of(cells.begin(), cells.end(),
                                     [&](int c) { return columnOf(c) == columnOf(cells[0]); });
  if (cells.size() > 1 && oneColumn) {
    std::vector<int> rows;
    for (const int c : cells) rows.push_back(rowOf(c) + 1);
    return "第" + joined(rows) + "行第" + number(columnOf(cells[0]) + 1) + "列";
  }
  std::string text;
  for (std::size_t i = 0; i < cells.size();) {
    std::vector<int> columns;
    const int row = rowOf(cells[i]);
    for (; i < cells.size() && rowOf(cells[i]) == row; ++i)
      columns.push_back(columnOf(cells[i]) + 1);
    text += (text.empty() ? "第" : "、第") + number(row + 1) + "行第" + joined(columns) + "列";
  }
  return text;
}

std::string reasonClause(const Reason& reason) {
  std::string text;
  for (const ForcedDigit& single : reason.forced) text += singleText(single) + "，";
  if (!reason.forced.empty()) text += "于是";
  return text + factText(reason);
}

std::string noSolutionText(const Cells& cells, const NoSolutionDiagnosis& diagnosis) {
  const std::string head = "此题无解";
  if (diagnosis.culprits.empty()) {
    if (diagnosis.reason.kind == ReasonKind::None) return head;
    return head + "：" + reasonClause(diagnosis.reason);
  }
  if (diagnosis.reason.kind == ReasonKind::Clash) {
    return head + "：" + cellList(diagnosis.culprits) + "的" + number(diagnosis.reason.digit) +
           "同在" + unitName(diagnosis.reason.unit);
  }
  const std::string them = diagnosis.culprits.size() == 1 ? "它" : "它们";
  std::string text =
      head + "：" + givensText(cells, diagnosis.culprits) + "与其余数字不能同时成立。";
  if (diagnosis.reason.kind != ReasonKind::None) {
    text += "有" + them + "在，" + reasonClause(diagnosis.reason) + "；";
  }
  text += "去掉" + them + "，此题";
  if (diagnosis.without != SolutionCount::One) return text + "有解，但不止一个";
  std::vector<int> right;
  for (const int c : diagnosis.culprits)
    right.push_back(diagnosis.solution[static_cast<std::size_t>(c)]);
  return text + "有唯一解，" + (diagnosis.culprits.size() == 1 ? "此格" : "这几格") + "应为" +
         joined(right);
}

std::string manySolutionsText(const ManySolutionsDiagnosis& diagnosis) {
  const auto [a, b] = diagnosis.cells;
  const auto at = [](int c) { return static_cast<std::size_t>(c); };
  const bool ordered = a < b;
  const int lo = ordered ? a : b;
  const int hi = ordered ? b : a;
  return "此题不止一个解：" + cellList({a, b}) + "在一个解中是" +
         joined({diagnosis.first[at(lo)], diagnosis.first[at(hi)]}) + "，在另一个解中是" +
         joined({diagnosis.second[at(lo)], diagnosis.second[at(hi)]});
}

std::string wrongDigitText(int cell, int digit, const Reason& reason) {
  std::string text = cellName(cell) + "的" + number(digit) + "填错了";
  switch (reason.kind) {
    case ReasonKind::Clash:
      return text + "：与" + cellName(reason.cell) + "的" + number(digit) + "同在" +
             unitName(reason.unit);
    case ReasonKind::DeadCell:
    case ReasonKind::NoPlace:
      return text + "：填了它，" + reasonClause(reason);
    case ReasonKind::None:
      break;
  }
  return text;
}

}  // namespace varnik::diagnosis
