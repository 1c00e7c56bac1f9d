// logic.cpp: the logical solver's board and the order in which techniques are tried.
#include "core/logic.h"

#include <algorithm>
#include <array>

#include "core/logic_techniques.h"
#include "core/logic_text.h"

namespace varnik {

namespace {

struct TechniqueInfo {
  std::string_view id;
  double weight;
};

constexpr std::array<TechniqueInfo, kTechniqueCount> kTechniques{{
    {"hidden-single", 1.5},
    {"naked-single", 2.3},
    {"locked-candidates", 2.6},
    {"naked-pair", 3.0},
    {"x-wing", 3.2},
    {"hidden-pair", 3.4},
    {"naked-triple", 3.6},
    {"swordfish", 3.8},
    {"hidden-triple", 4.0},
    {"skyscraper", 4.2},
    {"two-string-kite", 4.2},
    {"turbot-fish", 4.3},
    {"empty-rectangle", 4.3},
    {"xy-wing", 4.4},
    {"xyz-wing", 4.5},
    {"w-wing", 4.6},
    {"unique-rectangle-1", 4.6},
    {"unique-rectangle-2", 4.7},
    {"unique-rectangle-4", 4.7},
    {"hidden-rectangle", 4.8},
    {"naked-quad", 5.0},
    {"jellyfish", 5.2},
    {"hidden-quad", 5.4},
    {"finned-x-wing", 5.5},
    {"sashimi-x-wing", 5.5},
    {"finned-swordfish", 5.6},
    {"sashimi-swordfish", 5.6},
    {"finned-jellyfish", 5.7},
    {"sashimi-jellyfish", 5.7},
    {"bug-plus-one", 5.8},
    {"x-chain", 6.2},
    {"xy-chain", 6.4},
    {"continuous-nice-loop", 6.5},
    {"discontinuous-nice-loop", 6.5},
    {"aic", 6.6},
    {"grouped-aic", 6.8},
    {"als-xz", 6.9},
    {"als-xy-wing", 7.0},
    {"digit-forcing-chain", 7.2},
    {"nishio", 7.5},
    {"cell-forcing-chain", 7.8},
    {"unit-forcing-chain", 8.2},
    {"dynamic-forcing-chain", 9.0},
    {"nested-forcing-chain", 9.5},
}};

}  // namespace

std::string_view techniqueId(Technique technique) {
  return kTechniques[static_cast<std::size_t>(technique)].id;
}

double techniqueWeight(Technique technique) {
  return kTechniques[static_cast<std::size_t>(technique)].weight;
}

LogicBoard LogicBoard::fromCells(const Cells& cells) {
  LogicBoard board;
  board.m_values = cells;
  std::array<std::uint16_t, 27> used{};
  for (int c = 0; c < 81; ++c) {
    const int d = cells[static_cast<std::size_t>(c)];
    if (d < 1 || d > 9) continue;
    for (const std::uint8_t u : kUnits.unitsOf[static_cast<std::size_t>(c)])
      used[u] |= logic::bitOf(d);
  }
  for (int c = 0; c < 81; ++c) {
    const auto at = static_cast<std::size_t>(c);
    if (cells[at] != 0) continue;
    std::uint16_t open = kAllDigits;
    for (const std::uint8_t u : kUnits.unitsOf[at]) open &= static_cast<std::uint16_t>(~used[u]);
    board.m_candidates[at] = open;
  }
  return board;
}

void LogicBoard::apply(const Step& step) {
  for (const CellDigit& p : step.placements) {
    const auto at = static_cast<std::size_t>(p.cell);
    m_values[at] = static_cast<std::uint8_t>(p.digit);
    m_candidates[at] = 0;
    for (const std::uint8_t peer : kUnits.peers[at]) {
      m_candidates[peer] &= static_cast<std::uint16_t>(~logic::bitOf(p.digit));
    }
  }
  for (const CellDigit& e : step.eliminations) removeCandidate(e.cell, e.digit);
}

void LogicBoard::removeCandidate(int cell, int digit) {
  m_candidates[static_cast<std::size_t>(cell)] &= static_cast<std::uint16_t>(~logic::bitOf(digit));
}

bool LogicBoard::solved() const {
  for (const std::uint8_t v : m_values) {
    if (v == 0) return false;
  }
  return true;
}

bool LogicBoard::consistent() const {
  for (std::size_t u = 0; u < 27; ++u) {
    std::uint16_t placed = 0;
    std::uint16_t open = 0;
    for (const std::uint8_t c : kUnits.cells[u]) {
      const int v = m_values[c];
      if (v != 0) {
        if (placed & logic::bitOf(v)) return false;
        placed |= logic::bitOf(v);
      } else if (m_candidates[c] == 0) {
        return false;
      }
      open |= m_candidates[c];
    }
    if ((placed | open) != kAllDigits) return false;
  }
  return true;
}

namespace logic {

void finishStep(Step& step, Technique technique) {
  step.technique = technique;
  if (step.placements.empty() && !step.eliminations.empty()) {
    step.mainCell = step.eliminations.front().cell;
  } else if (!step.placements.empty()) {
    step.mainCell = step.placements.front().cell;
  }
  std::sort(step.digits.begin(), step.digits.end());
  step.digits.erase(std::unique(step.digits.begin(), step.digits.end()), step.digits.end());
}

std::string removalsText(const std::vector<CellDigit>& eliminations) {
  // Cells losing the same digits form one group, listed by row (or as one column).
  std::array<std::uint16_t, 81> lost{};
  std::vector<int> order;
  for (const CellDigit& e : eliminations) {
    if (lost[static_cast<std::size_t>(e.cell)] == 0) order.push_back(e.cell);
    lost[static_cast<std::size_t>(e.cell)] |= bitOf(e.digit);
  }
  std::vector<std::uint16_t> sets;
  for (const int c : order) {
    const std::uint16_t m = lost[static_cast<std::size_t>(c)];
    if (std::find(sets.begin(), sets.end(), m) == sets.end()) sets.push_back(m);
  }
  std::string text;
  const auto add = [&](const std::vector<int>& cells, std::uint16_t digits) {
    if (cells.empty()) return;
    if (!text.empty()) text += "、";
    text += cellsText(cells) + "的" + digitsText(digits);
  };
  for (const std::uint16_t m : sets) {
    std::vector<int> cells;
    for (int c = 0; c < 81; ++c) {
      if (lost[static_cast<std::size_t>(c)] == m) cells.push_back(c);
    }
    const bool oneColumn =
        std::all_of(cells.begin(), cells.end(), [&](int c) { return c % 9 == cells.front() % 9; });
    if (oneColumn) {
      add(cells, m);
      continue;
    }
    std::vector<int> row;
    for (const int c : cells) {
      if (!row.empty() && row.front() / 9 != c / 9) {
        add(row, m);
        row.clear();
      }
      row.push_back(c);
    }
    add(row, m);
  }
  return text;
}

}  // namespace logic

double stepWeight(const Step& step) {
  return techniqueWeight(step.technique) + 0.5 * step.nesting;
}

namespace {

// Finders that share work within one findStep call take its cache; the others ignore it.
using Finder = std::optional<Step> (*)(const LogicBoard&, logic::StepCache&);

template <std::optional<Step> (*find)(const LogicBoard&)>
std::optional<Step> alone(const LogicBoard& board, logic::StepCache&) {
  return find(board);
}

struct FinderEntry {
  Finder find;
  bool needsUnique;  // a uniqueness technique: only on a puzzle known to have one solution
};

// In the order of Technique, easiest first.
constexpr std::array kFinders{
    FinderEntry{alone<logic::hiddenSingle>, false},
    FinderEntry{alone<logic::nakedSingle>, false},
    FinderEntry{alone<logic::lockedCandidates>, false},
    FinderEntry{[](const LogicBoard& b, logic::StepCache&) { return logic::nakedSubset(b, 2); },
                false},
    FinderEntry{[](const LogicBoard& b, logic::StepCache&) { return logic::fish(b, 2); }, false},
    FinderEntry{[](const LogicBoard& b, logic::StepCache&) { return logic::hiddenSubset(b, 2); },
                false},
    FinderEntry{[](const LogicBoard& b, logic::StepCache&) { return logic::nakedSubset(b, 3); },
                false},
    FinderEntry{[](const LogicBoard& b, logic::StepCache&) { return logic::fish(b, 3); }, false},
    FinderEntry{[](const LogicBoard& b, logic::StepCache&) { return logic::hiddenSubset(b, 3); },
                false},
    FinderEntry{alone<logic::skyscraper>, false},
    FinderEntry{alone<logic::twoStringKite>, false},
    FinderEntry{alone<logic::turbotFish>, false},
    FinderEntry{alone<logic::emptyRectangle>, false},
    FinderEntry{alone<logic::xyWing>, false},
    FinderEntry{alone<logic::xyzWing>, false},
    FinderEntry{alone<logic::wWing>, false},
    FinderEntry{alone<logic::uniqueRectangle1>, true},
    FinderEntry{alone<logic::uniqueRectangle2>, true},
    FinderEntry{alone<logic::uniqueRectangle4>, true},
    FinderEntry{alone<logic::hiddenRectangle>, true},
    FinderEntry{[](const LogicBoard& b, logic::StepCache&) { return logic::nakedSubset(b, 4); },
                false},
    FinderEntry{[](const LogicBoard& b, logic::StepCache&) { return logic::fish(b, 4); }, false},
    FinderEntry{[](const LogicBoard& b, logic::StepCache&) { return logic::hiddenSubset(b, 4); },
                false},
    FinderEntry{
        [](const LogicBoard& b, logic::StepCache&) { return logic::finnedFish(b, 2, false); },
        false},
    FinderEntry{
        [](const LogicBoard& b, logic::StepCache&) { return logic::finnedFish(b, 2, true); },
        false},
    FinderEntry{
        [](const LogicBoard& b, logic::StepCache&) { return logic::finnedFish(b, 3, false); },
        false},
    FinderEntry{
        [](const LogicBoard& b, logic::StepCache&) { return logic::finnedFish(b, 3, true); },
        false},
    FinderEntry{
        [](const LogicBoard& b, logic::StepCache&) { return logic::finnedFish(b, 4, false); },
        false},
    FinderEntry{
        [](const LogicBoard& b, logic::StepCache&) { return logic::finnedFish(b, 4, true); },
        false},
    FinderEntry{alone<logic::bugPlusOne>, true},
    FinderEntry{alone<logic::xChain>, false},
    FinderEntry{alone<logic::xyChain>, false},
    FinderEntry{alone<logic::continuousNiceLoop>, false},
    FinderEntry{alone<logic::discontinuousNiceLoop>, false},
    FinderEntry{alone<logic::aic>, false},
    FinderEntry{alone<logic::groupedAic>, false},
    FinderEntry{logic::alsXZ, false},
    FinderEntry{logic::alsXYWing, false},
    FinderEntry{logic::digitForcingChain, false},
    FinderEntry{logic::nishio, false},
    FinderEntry{logic::cellForcingChain, false},
    FinderEntry{logic::unitForcingChain, false},
    FinderEntry{alone<logic::dynamicForcingChain>, false},
    FinderEntry{alone<logic::nestedForcingChain>, false},
};
static_assert(kFinders.size() == kTechniqueCount, "one finder per technique, in its order");

}  // namespace

std::optional<Step> findStep(const LogicBoard& board, const LogicOptions& options) {
  if (board.solved() || !board.consistent()) return std::nullopt;
  logic::StepCache cache;
  for (const FinderEntry& entry : kFinders) {
    if (entry.needsUnique && !options.assumeUnique) continue;
    if (std::optional<Step> step = entry.find(board, cache)) return step;
  }
  return std::nullopt;
}

LogicSolve solveLogically(const Cells& cells, const LogicOptions& options) {
  LogicSolve result;
  LogicBoard board = LogicBoard::fromCells(cells);
  while (std::optional<Step> step = findStep(board, options)) {
    if (!result.hardest || *result.hardest < step->technique) result.hardest = step->technique;
    result.score = std::max(result.score, stepWeight(*step));
    board.apply(*step);
    result.steps.push_back(std::move(*step));
  }
  result.outcome = board.solved() ? LogicOutcome::Solved : LogicOutcome::Beyond;
  return result;
}

}  // namespace varnik
