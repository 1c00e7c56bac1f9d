// diagnosis_reason.cpp: contradictions and the singles that lead to them.
//
// Candidates here follow from the digits alone, as a player reads them off the board: a digit is
// out of a cell exactly when a peer holds it. So every step can be backed by named cells, and the
// cells a contradiction rests on are found by walking those backings back to the givens.
#include "core/diagnosis_reason.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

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

std::optional<Reason> deadCell(const Cells& cells, const Candidates& open) {
  for (int c = 0; c < 81; ++c) {
    if (cells[static_cast<std::size_t>(c)] == 0 && open[static_cast<std::size_t>(c)] == 0) {
      Reason reason;
      reason.kind = ReasonKind::DeadCell;
      reason.cell = c;
      return reason;
    }
  }
  return std::nullopt;
}

// Boxes first, as a player scans them.
constexpr std::array<int, 27> kUnitOrder{18, 19, 20, 21, 22, 23, 24, 25, 26, 0,  1,  2,  3, 4,
                                         5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17};

std::optional<Reason> noPlace(const Cells& cells, const Candidates& open) {
  for (const int unit : kUnitOrder) {
    for (int d = 1; d <= 9; ++d) {
      if (holds(cells, unit, d)) continue;
      bool place = false;
      for (const std::uint8_t c : kUnits.cells[static_cast<std::size_t>(unit)]) {
        place = place || (open[c] & bitOf(d)) != 0;
      }
      if (!place) {
        Reason reason;
        reason.kind = ReasonKind::NoPlace;
        reason.unit = unit;
        reason.digit = d;
        return reason;
      }
    }
  }
  return std::nullopt;
}

// The board while singles are filled in, with what each filled digit rests on.
class SinglesBoard {
 public:
  explicit SinglesBoard(const Cells& cells) : m_cells(cells) {
    for (int c = 0; c < 81; ++c) {
      if (cells[static_cast<std::size_t>(c)] != 0) m_order[static_cast<std::size_t>(c)] = -1;
    }
  }

  const Cells& cells() const { return m_cells; }

  // Finds and fills one single; false when there is none.
  bool fillOne(const Candidates& open) {
    for (int c = 0; c < 81; ++c) {
      const std::uint16_t here = open[static_cast<std::size_t>(c)];
      if (std::popcount(here) == 1) {
        const int d = std::countr_zero(here);
        std::vector<int> basis;
        for (int other = 1; other <= 9; ++other) {
          if (other != d) basis.push_back(holder(c, other));
        }
        fill({c, d, -1}, std::move(basis));
        return true;
      }
    }
    for (const int unit : kUnitOrder) {
      for (int d = 1; d <= 9; ++d) {
        if (holds(m_cells, unit, d)) continue;
        int place = -1;
        int count = 0;
        for (const std::uint8_t c : kUnits.cells[static_cast<std::size_t>(unit)]) {
          if ((open[c] & bitOf(d)) != 0) {
            place = c;
            ++count;
          }
        }
        if (count != 1) continue;
        fill({place, d, unit}, ruledOut(unit, d, place));
        return true;
      }
    }
    return false;
  }

  // The cells a contradiction rests on directly.
  std::vector<int> basisOf(const Reason& reason) const {
    if (reason.kind == ReasonKind::DeadCell) {
      std::vector<int> basis;
      for (int d = 1; d <= 9; ++d) basis.push_back(holder(reason.cell, d));
      return basis;
    }
    return ruledOut(reason.unit, reason.digit, -1);
  }

  // Walks the backings of `direct` back to the givens: the singles needed, in the order they
  // were filled, and the givens under them.
  Refutation trace(Reason reason, const std::vector<int>& direct) const {
    std::array<bool, 81> seen{};
    std::vector<int> todo = direct;
    Refutation refutation;
    std::vector<int> forced;
    while (!todo.empty()) {
      const int c = todo.back();
      todo.pop_back();
      if (seen[static_cast<std::size_t>(c)]) continue;
      seen[static_cast<std::size_t>(c)] = true;
      const auto at = static_cast<std::size_t>(c);
      if (m_order[at] < 0) {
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
    for (const int c : forced) reason.forced.push_back(m_forced[static_cast<std::size_t>(c)]);
    refutation.reason = std::move(reason);
    return refutation;
  }

 private:
  void fill(ForcedDigit single, std::vector<int> basis) {
    const auto at = static_cast<std::size_t>(single.cell);
    m_cells[at] = static_cast<std::uint8_t>(single.digit);
    m_order[at] = ++m_filled;
    m_forced[at] = single;
    m_basis[at] = std::move(basis);
  }

  // A peer of `cell` holding `digit`: a given when there is one (it needs no backing of its
  // own), else the single filled earliest.
  int holder(int cell, int digit) const {
    int best = -1;
    for (const std::uint8_t p : kUnits.peers[static_cast<std::size_t>(cell)]) {
      if (m_cells[p] != digit) continue;
      if (best < 0 || m_order[p] < m_order[static_cast<std::size_t>(best)]) best = p;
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
  std::array<int, 81> m_order{};  // -1 a given, 0 open, n the n-th single filled
  std::array<ForcedDigit, 81> m_forced{};
  std::array<std::vector<int>, 81> m_basis{};
  int m_filled = 0;
};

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

namespace {

std::optional<Reason> contradictionOf(const Cells& cells, const Candidates& open) {
  if (auto dead = deadCell(cells, open)) return dead;
  return noPlace(cells, open);
}

}  // namespace

std::optional<Reason> contradictionOf(const Cells& cells) {
  return contradictionOf(cells, candidatesOf(cells));
}

std::optional<Refutation> refuteBySingles(const Cells& cells) {
  for (int c = 0; c < 81; ++c) {
    if (clashWith(cells, c)) return std::nullopt;
  }
  SinglesBoard board(cells);
  for (;;) {
    const Candidates open = candidatesOf(board.cells());
    if (std::optional<Reason> reason = contradictionOf(board.cells(), open)) {
      return board.trace(*reason, board.basisOf(*reason));
    }
    if (!board.fillOne(open)) return std::nullopt;
  }
}

}  // namespace varnik::diagnosis
