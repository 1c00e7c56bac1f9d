// hint.cpp: the decision behind 下一步提示.
#include "game/hint.h"

#include <bit>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/logic.h"
#include "core/rules.h"
#include "core/solver.h"

namespace varnik {

namespace {

// Every step removes at least one of the 729 candidates, so a solve takes no more steps than
// that; the bound only guards against a step that changes nothing.
constexpr int kMaxSteps = 81 * 9;

Hint pointAt(HintKind kind, int k, int digit, std::string explanation = {}) {
  return {kind, k, digit, {}, std::move(explanation)};
}

// A hint about the whole board: no cell, no frame.
Hint say(HintKind kind) {
  return pointAt(kind, -1, 0);
}

Hint wrongDigit(int k, int digit) {
  return pointAt(HintKind::WrongDigit, k, digit);
}

// A generated game's digit is wrong when it differs from the solution: its puzzle has exactly
// one, so such a digit leaves the board without any. Givens are the solution's own digits.
std::optional<Hint> wrongAgainstSolution(const Grid& board, const Grid& solution) {
  for (int k = 0; k < 81; ++k) {
    const int value = board.cell(k).value;
    if (value != 0 && value != solution.cell(k).value) return wrongDigit(k, value);
  }
  return std::nullopt;
}

// In the player's own puzzle nothing marks the givens, so the digit to blame for a board without
// a solution is one whose removal alone makes the board solvable again. Taking away a typed given
// can do that too, by opening other solutions; the newest digit is the likelier slip.
std::optional<Hint> wrongByRemoval(const Cells& cells, const std::vector<int>& newestFirst) {
  std::vector<int> order;
  std::bitset<81> listed;
  for (int k : newestFirst) {
    if (k < 0 || k >= 81 || listed.test(static_cast<std::size_t>(k))) continue;
    listed.set(static_cast<std::size_t>(k));
    order.push_back(k);
  }
  for (int i = 0; i < 81; ++i) {
    if (!listed.test(static_cast<std::size_t>(i))) order.push_back(i);
  }
  for (int i : order) {
    if (cells[static_cast<std::size_t>(i)] == 0) continue;
    Cells without = cells;
    without[static_cast<std::size_t>(i)] = 0;
    if (solveCells(without).count != SolutionCount::None) {
      return wrongDigit(i, cells[static_cast<std::size_t>(i)]);
    }
  }
  return std::nullopt;
}

// The techniques ran out: name the open cell with the fewest candidates left and its digit.
Hint exhausted(const LogicBoard& logic, const Cells& solution) {
  int best = -1;
  int fewest = 10;
  for (int i = 0; i < 81; ++i) {
    if (logic.values()[static_cast<std::size_t>(i)] != 0) continue;
    const int count = std::popcount(logic.candidates(i));
    if (count < fewest) {
      fewest = count;
      best = i;
    }
  }
  if (best < 0) return say(HintKind::Finished);
  const int digit = solution[static_cast<std::size_t>(best)];
  Hint hint = pointAt(HintKind::Exhausted, best, digit);
  hint.framed.set(static_cast<std::size_t>(best));
  return hint;
}

// Runs the logical solver to its next placement. Steps that only remove candidates come first in
// the text, one line each, so pressing H again never shows the same elimination twice.
Hint nextPlacement(const Cells& cells, const Cells& solution) {
  LogicBoard logic = LogicBoard::fromCells(cells);
  std::string text;
  std::bitset<81> framed;
  for (int n = 0; n < kMaxSteps; ++n) {
    const std::optional<Step> step = findStep(logic);
    if (!step) break;
    for (int cell : step->cells) framed.set(static_cast<std::size_t>(cell));
    if (!text.empty()) text += '\n';
    text += step->explanation;
    if (!step->placements.empty()) {
      CellDigit placed = step->placements.front();
      for (const CellDigit& p : step->placements) {
        if (p.cell == step->mainCell) placed = p;
      }
      // A placement the solution disagrees with would lead the player astray; naming the
      // solution's digit keeps the hint sound whatever the step found.
      if (placed.digit != solution[static_cast<std::size_t>(placed.cell)]) break;
      framed.set(static_cast<std::size_t>(placed.cell));
      Hint hint = pointAt(HintKind::Step, placed.cell, placed.digit, std::move(text));
      hint.framed = framed;
      return hint;
    }
    logic.apply(*step);
  }
  return exhausted(logic, solution);
}

}  // namespace

Hint computeHint(const Grid& board, const Grid& solution, bool ownPuzzle,
                 const std::vector<int>& newestFirst) {
  if (isFilledWithoutConflict(board)) return say(HintKind::Finished);
  const Cells cells = cellsOf(board);
  if (!ownPuzzle) {
    if (auto wrong = wrongAgainstSolution(board, solution)) return *wrong;
    return nextPlacement(cells, cellsOf(solution));
  }
  const SolveResult solved = solveCells(cells);
  switch (solved.count) {
    case SolutionCount::None:
      if (auto wrong = wrongByRemoval(cells, newestFirst)) return *wrong;
      return say(HintKind::NoSolution);
    case SolutionCount::Many:
      return say(HintKind::ManySolutions);
    case SolutionCount::One:
      break;
  }
  return nextPlacement(cells, solved.solution);
}

}  // namespace varnik
