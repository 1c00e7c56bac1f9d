// diagnosis_reason.cpp: contradictions and the singles that lead to them.
//
// Candidates here follow from the digits alone, as a player reads them off the board: a digit is
// out of a cell exactly when a peer holds it. So every step can be backed by named cells, and the
// cells a contradiction rests on are found by walking those backings back to the givens.
#include "core/diagnosis_reason.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdint>

#include "core/bits.h"
#include "core/units.h"

namespace varnik::diagnosis {

namespace {

std::uint16_t bitOf(int digit) {
  return static_cast<std::uint16_t>(1U << digit);
}

std::uint16_t candidatesOf(const Cells& cells, int cell) {
  std::uint16_t used = 0;
  for (const std::uint8_t p : kUnits.peers[static_cast<std::size_t>(cell)]) used |= bitOf(cells[p]);
  return static_cast<std::uint16_t>(kAllDigits & ~used);
}

using Candidates = std::array<std::uint16_t, 81>;

// Every open cell's candidates; 0 for a filled cell.
Candidates candidatesOf(const Cells& cells) {
  Candidates open{};
  for (int c = 0; c < 81; ++c) {
    if (cells[static_cast<std::size_t>(c)] == 0)
      open[static_cast<std::size_t>(c)] = candidatesOf(cells, c);
  }
  return open;
}

bool holds(const Cells& cells, int unit, int digit) {
  for (const std::uint8_t c : kUnits.cells[static_cast<std::size_t>(unit)]) {
    if (cells[c] == digit) return true;
  }
  return false;
}

// Boxes first, as a player scans them.
constexpr std::array<int, 27> kUnitOrder{18, 19, 20, 21, 22, 23, 24, 25, 26, 0,  1,  2,  3, 4,
                                         5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17};

// A contradiction or a single, with the filled cells it rests on directly.
struct Deduction {
  Reason reason;  // kind None for a single
  ForcedDigit single;
  std::vector<int> basis;
  std::size_t cost = 0;  // the singles it needs, its own included
};

// The board while singles are filled in, with what each filled digit rests on.
class SinglesBoard {
 public:
  explicit SinglesBoard(const Cells& cells) : m_cells(cells) {}

  const Cells& cells() const { return m_cells; }

  // The contradictions the board shows: the first one, or with `all` every one.
  std::vector<Deduction> contradictions(const Candidates& open, bool all) const {
    std::vector<Deduction> found;
    for (int c = 0; c < 81 && (all || found.empty()); ++c) {
      if (m_cells[static_cast<std::size_t>(c)] != 0 || open[static_cast<std::size_t>(c)] != 0) {
        continue;
      }
      Reason reason;
      reason.kind = ReasonKind::DeadCell;
      reason.cell = c;
      std::vector<int> basis;
      for (int d = 1; d <= 9; ++d) basis.push_back(holder(c, d));
      found.push_back(deduction(reason, {}, std::move(basis)));
    }
    for (const int unit : kUnitOrder) {
      for (int d = 1; d <= 9 && (all || found.empty()); ++d) {
        if (holds(m_cells, unit, d) || placeOf(open, unit, d) != -1) continue;
        Reason reason;
        reason.kind = ReasonKind::NoPlace;
        reason.unit = unit;
        reason.digit = d;
        found.push_back(deduction(reason, {}, ruledOut(unit, d, -1)));
      }
    }
    return found;
  }

  // The singles the board offers: the first one, or with `all` every one.
  std::vector<Deduction> singles(const Candidates& open, bool all) const {
    std::vector<Deduction> found;
    for (int c = 0; c < 81 && (all || found.empty()); ++c) {
      const std::uint16_t here = open[static_cast<std::size_t>(c)];
      if (bitCount(here) != 1) continue;
      const int d = std::countr_zero(here);
      std::vector<int> basis;
      for (int other = 1; other <= 9; ++other) {
        if (other != d) basis.push_back(holder(c, other));
      }
      found.push_back(deduction({}, {c, d, -1}, std::move(basis)));
    }
    for (const int unit : kUnitOrder) {
      for (int d = 1; d <= 9 && (all || found.empty()); ++d) {
        if (holds(m_cells, unit, d)) continue;
        const int place = placeOf(open, unit, d);
        if (place < 0) continue;
        found.push_back(deduction({}, {place, d, unit}, ruledOut(unit, d, place)));
      }
    }
    return found;
  }

  void fill(const Deduction& single) {
    const auto at = static_cast<std::size_t>(single.single.cell);
    m_cells[at] = static_cast<std::uint8_t>(single.single.digit);
    m_order[at] = ++m_filled;
    m_forced[at] = single.single;
    m_basis[at] = single.basis;
    m_closure[at] = closureOf(single.basis);
    m_closure[at].set(at);
  }

  // Walks the backings of a contradiction back to the givens: the singles needed, in the order
  // they were filled, and the givens under them.
  Refutation trace(const Deduction& contradiction) const {
    std::array<bool, 81> seen{};
    std::vector<int> todo = contradiction.basis;
    Refutation refutation;
    refutation.reason = contradiction.reason;
    std::vector<int> forced;
    while (!todo.empty()) {
      const int c = todo.back();
      todo.pop_back();
      const auto at = static_cast<std::size_t>(c);
      if (seen[at]) continue;
      seen[at] = true;
      if (m_order[at] == 0) {
        refutation.basis.push_back(c);
        continue;
      }
      forced.push_back(c);
      for (const int b : m_basis[at]) todo.push_back(b);
    }
    std::sort(refutation.basis.begin(), refutation.basis.end());
    std::sort(forced.begin(), forced.end(), [this](int a, int b) {
      return m_order[static_cast<std::size_t>(a)] < m_order[static_cast<std::size_t>(b)];
    });
    for (const int c : forced)
      refutation.reason.forced.push_back(m_forced[static_cast<std::size_t>(c)]);
    return refutation;
  }

 private:
  Deduction deduction(Reason reason, ForcedDigit single, std::vector<int> basis) const {
    Deduction found{std::move(reason), single, std::move(basis), 0};
    found.cost = closureOf(found.basis).count() + (found.reason.kind == ReasonKind::None ? 1 : 0);
    return found;
  }

  std::bitset<81> closureOf(const std::vector<int>& basis) const {
    std::bitset<81> closure;
    for (const int b : basis) closure |= m_closure[static_cast<std::size_t>(b)];
    return closure;
  }

  // The only open cell of `unit` that can take `digit`; -1 for none, -2 for several.
  static int placeOf(const Candidates& open, int unit, int digit) {
    int place = -1;
    for (const std::uint8_t c : kUnits.cells[static_cast<std::size_t>(unit)]) {
      if ((open[c] & bitOf(digit)) != 0) place = place == -1 ? c : -2;
    }
    return place;
  }

  // A peer of `cell` holding `digit`, resting on the fewest singles (a given on none).
  int holder(int cell, int digit) const {
    int best = -1;
    for (const std::uint8_t p : kUnits.peers[static_cast<std::size_t>(cell)]) {
      if (m_cells[p] != digit) continue;
      if (best < 0 || m_closure[p].count() < m_closure[static_cast<std::size_t>(best)].count()) {
        best = p;
      }
    }
    return best;
  }

  // Why `digit` can go nowhere in `unit` but `except`: each other cell is filled or sees it.
  std::vector<int> ruledOut(int unit, int digit, int except) const {
    std::vector<int> basis;
    for (const std::uint8_t c : kUnits.cells[static_cast<std::size_t>(unit)]) {
      if (c == except) continue;
      basis.push_back(m_cells[c] != 0 ? c : holder(c, digit));
    }
    return basis;
  }

  Cells m_cells;
  std::array<int, 81> m_order{};  // 0 a given or open, n the n-th single filled
  std::array<ForcedDigit, 81> m_forced{};
  std::array<std::vector<int>, 81> m_basis{};
  std::array<std::bitset<81>, 81> m_closure{};  // the singles under each filled cell
  int m_filled = 0;
};

const Deduction& cheapest(const std::vector<Deduction>& found) {
  return *std::min_element(found.begin(), found.end(),
                           [](const Deduction& a, const Deduction& b) { return a.cost < b.cost; });
}

}  // namespace

std::optional<Reason> clashWith(const Cells& cells, int cell) {
  const int d = cells[static_cast<std::size_t>(cell)];
  if (d == 0) return std::nullopt;
  for (const std::uint8_t unit : kUnits.unitsOf[static_cast<std::size_t>(cell)]) {
    for (const std::uint8_t c : kUnits.cells[unit]) {
      if (c != cell && cells[c] == d) {
        Reason reason;
        reason.kind = ReasonKind::Clash;
        reason.cell = c;
        reason.unit = unit;
        reason.digit = d;
        return reason;
      }
    }
  }
  return std::nullopt;
}

std::optional<Reason> contradictionOf(const Cells& cells) {
  const std::vector<Deduction> found =
      SinglesBoard(cells).contradictions(candidatesOf(cells), false);
  if (found.empty()) return std::nullopt;
  return found.front().reason;
}

std::optional<Refutation> refuteBySingles(const Cells& cells, bool shortest) {
  for (int c = 0; c < 81; ++c) {
    if (clashWith(cells, c)) return std::nullopt;
  }
  SinglesBoard board(cells);
  for (;;) {
    const Candidates open = candidatesOf(board.cells());
    const std::vector<Deduction> bad = board.contradictions(open, shortest);
    const std::vector<Deduction> next = board.singles(open, shortest);
    // With `shortest`, cheapest first: a single only when it needs fewer singles than every
    // contradiction in sight.
    if (!bad.empty() && (!shortest || next.empty() || cheapest(bad).cost <= cheapest(next).cost)) {
      return board.trace(cheapest(bad));
    }
    if (next.empty()) return std::nullopt;
    board.fill(cheapest(next));
  }
}

}  // namespace varnik::diagnosis
