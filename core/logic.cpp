// logic.cpp: the logical solver's board and the order in which techniques are tried.
#include "core/logic.h"

#include <array>

#include "core/logic_techniques.h"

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

std::optional<Step> findStep(const LogicBoard& board) {
  if (board.solved() || !board.consistent()) return std::nullopt;
  using Finder = std::optional<Step> (*)(const LogicBoard&);
  static constexpr std::array<Finder, 23> kFinders{
      logic::nakedSingle,
      logic::hiddenSingle,
      logic::lockedCandidates,
      [](const LogicBoard& b) { return logic::nakedSubset(b, 2); },
      [](const LogicBoard& b) { return logic::hiddenSubset(b, 2); },
      [](const LogicBoard& b) { return logic::nakedSubset(b, 3); },
      [](const LogicBoard& b) { return logic::hiddenSubset(b, 3); },
      [](const LogicBoard& b) { return logic::nakedSubset(b, 4); },
      [](const LogicBoard& b) { return logic::hiddenSubset(b, 4); },
      [](const LogicBoard& b) { return logic::fish(b, 2); },
      [](const LogicBoard& b) { return logic::fish(b, 3); },
      [](const LogicBoard& b) { return logic::fish(b, 4); },
      logic::xyWing,
      logic::xyzWing,
      logic::xChain,
      logic::xyChain,
      logic::aic,
      logic::digitForcingChain,
      logic::nishio,
      logic::cellForcingChain,
      logic::unitForcingChain,
      logic::dynamicForcingChain,
      logic::nestedForcingChain,
  };
  for (const Finder finder : kFinders) {
    if (std::optional<Step> step = finder(board)) return step;
  }
  return std::nullopt;
}

LogicSolve solveLogically(const Cells& cells) {
  LogicSolve result;
  LogicBoard board = LogicBoard::fromCells(cells);
  while (std::optional<Step> step = findStep(board)) {
    if (!result.hardest || *result.hardest < step->technique) result.hardest = step->technique;
    board.apply(*step);
    result.steps.push_back(std::move(*step));
  }
  result.outcome = board.solved() ? LogicOutcome::Solved : LogicOutcome::Beyond;
  return result;
}

}  // namespace varnik
