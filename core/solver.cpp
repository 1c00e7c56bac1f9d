// solver.cpp: the counting solver. Candidates are kept as 9-bit masks per cell; naked and hidden
// singles are propagated to a fixed point before each guess, the guess goes to a cell with the
// fewest candidates, and each level of the search works on its own copy of the state (a few
// hundred bytes), which is cheaper than undoing.
#include "core/solver.h"

#include <bit>

#include "core/units.h"

namespace varnik {
namespace {

struct State {
  std::array<std::uint16_t, 81> candidates;  // open digits of an empty cell; 0 once filled
  std::array<std::uint16_t, 27> placed;      // digits already in each unit
  Cells values;
  int filled;
};

// Places a digit and follows the naked singles it leaves; false on a contradiction.
bool assign(State& s, int cell, int digit) {
  std::array<std::uint8_t, 81> queue;
  std::array<std::uint8_t, 81> queuedDigit;
  int head = 0;
  int tail = 0;
  queue[0] = static_cast<std::uint8_t>(cell);
  queuedDigit[0] = static_cast<std::uint8_t>(digit);
  tail = 1;
  while (head < tail) {
    const int c = queue[static_cast<std::size_t>(head)];
    const int d = queuedDigit[static_cast<std::size_t>(head)];
    ++head;
    const auto at = static_cast<std::size_t>(c);
    const auto bit = static_cast<std::uint16_t>(1U << d);
    if (s.values[at] != 0) {
      if (s.values[at] != d) return false;
      continue;
    }
    if ((s.candidates[at] & bit) == 0) return false;
    s.values[at] = static_cast<std::uint8_t>(d);
    s.candidates[at] = 0;
    ++s.filled;
    for (const std::uint8_t u : kUnits.unitsOf[at]) {
      if (s.placed[u] & bit) return false;
      s.placed[u] |= bit;
    }
    for (const std::uint8_t p : kUnits.peers[at]) {
      std::uint16_t& m = s.candidates[p];
      if ((m & bit) == 0) continue;
      m = static_cast<std::uint16_t>(m & ~bit);
      if (m == 0) return false;
      if ((m & (m - 1)) == 0) {
        queue[static_cast<std::size_t>(tail)] = p;
        queuedDigit[static_cast<std::size_t>(tail)] =
            static_cast<std::uint8_t>(std::countr_zero(m));
        ++tail;
      }
    }
  }
  return true;
}

// Hidden singles (and their naked followers) until nothing changes; false on a contradiction.
bool propagate(State& s) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t u = 0; u < 27; ++u) {
      const auto& cells = kUnits.cells[u];
      std::uint16_t once = 0;
      std::uint16_t twice = 0;
      for (const std::uint8_t c : cells) {
        const std::uint16_t m = s.candidates[c];
        twice |= once & m;
        once |= m;
      }
      if ((once | s.placed[u]) != kAllDigits) return false;
      std::uint16_t single = once & static_cast<std::uint16_t>(~twice);
      while (single != 0) {
        const int d = std::countr_zero(single);
        single &= static_cast<std::uint16_t>(single - 1);
        const auto bit = static_cast<std::uint16_t>(1U << d);
        for (const std::uint8_t c : cells) {
          if (s.candidates[c] & bit) {
            if (!assign(s, c, d)) return false;
            changed = true;
            break;
          }
        }
      }
    }
  }
  return true;
}

class Counter {
 public:
  void search(const State& s) {
    if (s.filled == 81) {
      if (m_count == 0) m_first = s.values;
      ++m_count;
      return;
    }
    int best = -1;
    int bestCount = 10;
    for (int c = 0; c < 81; ++c) {
      const int n = std::popcount(s.candidates[static_cast<std::size_t>(c)]);
      if (n != 0 && n < bestCount) {
        best = c;
        bestCount = n;
        if (n == 2) break;
      }
    }
    std::uint16_t digits = s.candidates[static_cast<std::size_t>(best)];
    while (digits != 0 && m_count < 2) {
      const int d = std::countr_zero(digits);
      digits &= static_cast<std::uint16_t>(digits - 1);
      State next = s;
      if (assign(next, best, d) && propagate(next)) search(next);
    }
  }
  int count() const { return m_count; }
  const Cells& first() const { return m_first; }

 private:
  int m_count = 0;
  Cells m_first{};
};

}  // namespace

SolveResult solveCells(const Cells& cells) {
  State s;
  s.candidates.fill(kAllDigits);
  s.placed.fill(0);
  s.values.fill(0);
  s.filled = 0;
  SolveResult result;
  for (int c = 0; c < 81; ++c) {
    const int d = cells[static_cast<std::size_t>(c)];
    if (d == 0) continue;
    if (d > 9 || !assign(s, c, d)) return result;
  }
  if (!propagate(s)) return result;
  Counter counter;
  counter.search(s);
  if (counter.count() == 0) return result;
  result.count = counter.count() == 1 ? SolutionCount::One : SolutionCount::Many;
  result.solution = counter.first();
  return result;
}

Cells cellsOf(const Grid& grid) {
  Cells cells{};
  for (int k = 1; k <= 81; ++k) {
    cells[static_cast<std::size_t>(k - 1)] = static_cast<std::uint8_t>(grid.cell(k).value);
  }
  return cells;
}

std::optional<Cells> parseCells(std::string_view line) {
  if (line.size() != 81) return std::nullopt;
  Cells cells{};
  for (std::size_t i = 0; i < 81; ++i) {
    const char ch = line[i];
    if (ch == '0' || ch == '.') {
      cells[i] = 0;
    } else if (ch >= '1' && ch <= '9') {
      cells[i] = static_cast<std::uint8_t>(ch - '0');
    } else {
      return std::nullopt;
    }
  }
  return cells;
}

}  // namespace varnik
