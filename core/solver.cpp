// solver.cpp: the counting solver.
//
// The board is kept per digit as bit sets of the cells where the digit may still go, split into
// three bands of 27 cells (three rows) so that each set is three 32-bit words and a row, a box or
// a column of a band is a fixed mask. Placing a digit clears its cell in every digit's set and the
// cell's peers in the digit's own set. Naked singles come from counting candidates across the nine
// sets bit-parallel; hidden singles from one-bit rows, columns and boxes of a digit's set. Both run
// to a fixed point, then locked candidates (box against line) when the singles stall, which
// prunes the search on hard puzzles; each digit is searched again only when its set has changed.
// Then the guess goes to a cell with the fewest candidates and each
// level of the search works on its own copy of the state (a few hundred bytes), which is cheaper
// than undoing.
#include "core/solver.h"

#include <bit>

namespace varnik {
namespace {

using Word = std::uint32_t;

constexpr Word kRowMask = 0x1FF;
constexpr Word kColumnMask = 0x40201;  // one column of a band
constexpr Word kBoxMask = 0x1C0E07;    // the left box of a band

struct PeerMasks {
  std::array<std::array<Word, 3>, 81> peers{};
};

constexpr PeerMasks makePeerMasks() {
  PeerMasks t;
  for (int c = 0; c < 81; ++c) {
    for (int o = 0; o < 81; ++o) {
      if (o == c) continue;
      const bool peer =
          o / 9 == c / 9 || o % 9 == c % 9 || (o / 27 == c / 27 && o % 9 / 3 == c % 9 / 3);
      if (peer) {
        t.peers[static_cast<std::size_t>(c)][static_cast<std::size_t>(o / 27)] |= Word{1}
                                                                                  << (o % 27);
      }
    }
  }
  return t;
}

constexpr PeerMasks kPeerMasks = makePeerMasks();

bool oneBit(Word m) {
  return m != 0 && (m & (m - 1)) == 0;
}

struct State {
  std::array<std::array<Word, 3>, 9> candidates;  // per digit 1-9 (index 0-8) and band
  std::array<std::array<Word, 3>, 9> placed;      // cells holding the digit
  std::array<std::array<Word, 3>, 9> checked;  // candidates when last searched for hidden singles
  std::array<std::array<Word, 3>, 9> locked;   // candidates when last searched for locked ones
  std::array<Word, 3> unsolved;
};

// False when the digit can no longer go into the cell.
bool place(State& s, int digit, int cell) {
  const auto band = static_cast<std::size_t>(cell / 27);
  const Word bit = Word{1} << (cell % 27);
  auto& own = s.candidates[static_cast<std::size_t>(digit)];
  if ((own[band] & bit) == 0) return false;
  for (auto& sets : s.candidates) sets[band] &= ~bit;
  const auto& peers = kPeerMasks.peers[static_cast<std::size_t>(cell)];
  own[0] &= ~peers[0];
  own[1] &= ~peers[1];
  own[2] &= ~peers[2];
  s.placed[static_cast<std::size_t>(digit)][band] |= bit;
  s.unsolved[band] &= ~bit;
  return true;
}

// Naked singles; sets `progress` when one is placed. False on a contradiction.
bool nakedSingles(State& s, bool& progress) {
  for (std::size_t band = 0; band < 3; ++band) {
    if (s.unsolved[band] == 0) continue;
    Word once = 0;
    Word twice = 0;
    for (const auto& sets : s.candidates) {
      twice |= once & sets[band];
      once |= sets[band];
    }
    if (s.unsolved[band] & ~once) return false;
    Word single = once & ~twice;
    while (single != 0) {
      const int p = std::countr_zero(single);
      single &= single - 1;
      const Word bit = Word{1} << p;
      int digit = 0;
      while (digit < 9 && (s.candidates[static_cast<std::size_t>(digit)][band] & bit) == 0) ++digit;
      if (digit == 9 || !place(s, digit, static_cast<int>(band) * 27 + p)) return false;
      progress = true;
    }
  }
  return true;
}

// Hidden singles of one digit; sets `progress` when one is placed. False on a contradiction.
bool hiddenSingles(State& s, int digit, bool& progress) {
  const auto d = static_cast<std::size_t>(digit);
  const auto& cand = s.candidates[d];
  const auto& placed = s.placed[d];
  for (int band = 0; band < 3; ++band) {
    const auto b = static_cast<std::size_t>(band);
    for (int r = 0; r < 3; ++r) {
      const Word row = (cand[b] >> (9 * r)) & kRowMask;
      if (row == 0) {
        if (((placed[b] >> (9 * r)) & kRowMask) == 0) return false;
      } else if (oneBit(row)) {
        if (!place(s, digit, band * 27 + 9 * r + std::countr_zero(row))) return false;
        progress = true;
      }
    }
    for (int k = 0; k < 3; ++k) {
      const Word box = (cand[b] >> (3 * k)) & kBoxMask;
      if (box == 0) {
        if (((placed[b] >> (3 * k)) & kBoxMask) == 0) return false;
      } else if (oneBit(box)) {
        if (!place(s, digit, band * 27 + 3 * k + std::countr_zero(box))) return false;
        progress = true;
      }
    }
  }
  for (int c = 0; c < 9; ++c) {
    const Word column = ((cand[0] >> c) & kColumnMask) | (((cand[1] >> c) & kColumnMask) << 1) |
                        (((cand[2] >> c) & kColumnMask) << 2);
    if (column == 0) {
      const Word held = (placed[0] | placed[1] | placed[2]) >> c & kColumnMask;
      if (held == 0) return false;
    } else if (oneBit(column)) {
      const int q = std::countr_zero(column);  // 9 * row in band + band
      if (!place(s, digit, q % 9 * 27 + q / 9 * 9 + c)) return false;
      progress = true;
    }
  }
  return true;
}

// Locked candidates of one digit: within a band, a box whose candidates lie on one row clears that
// row in the band's other boxes, and a row whose candidates lie in one box clears that box's other
// rows; within a stack the same with columns. Sets `progress` when anything is removed.
void lockedCandidates(State& s, int digit, bool& progress) {
  auto& cand = s.candidates[static_cast<std::size_t>(digit)];
  for (std::size_t band = 0; band < 3; ++band) {
    Word m = cand[band];
    for (int k = 0; k < 3; ++k) {
      for (int r = 0; r < 3; ++r) {
        const Word triad = Word{7} << (9 * r + 3 * k);
        if ((m & triad) == 0) continue;
        const Word box = kBoxMask << (3 * k);
        const Word row = kRowMask << (9 * r);
        if ((m & box & ~triad) == 0) m &= ~(row & ~triad);  // box k points along row r
        if ((m & row & ~triad) == 0) m &= ~(box & ~triad);  // row r claims box k
      }
    }
    if (m != cand[band]) {
      cand[band] = m;
      progress = true;
    }
  }
  for (int c = 0; c < 9; ++c) {
    const int k = c / 3;
    const Word column = kColumnMask << c;
    for (std::size_t band = 0; band < 3; ++band) {
      if ((cand[band] & column) == 0) continue;
      const Word box = kBoxMask << (3 * k);
      // Box (band, k) points along column c: clear column c in the other bands.
      if ((cand[band] & box & ~column) == 0) {
        for (std::size_t other = 0; other < 3; ++other) {
          if (other != band && (cand[other] & column)) {
            cand[other] &= ~column;
            progress = true;
          }
        }
      }
      // Column c claims box (band, k): clear the box's other columns.
      const bool onlyHere = ((cand[(band + 1) % 3] | cand[(band + 2) % 3]) & column) == 0;
      if (onlyHere && (cand[band] & box & ~column)) {
        cand[band] &= ~(box & ~column);
        progress = true;
      }
    }
  }
}

// Singles to a fixed point; false on a contradiction.
bool propagate(State& s) {
  for (;;) {
    bool progress = false;
    if (!nakedSingles(s, progress)) return false;
    if (progress) continue;
    for (int digit = 0; digit < 9; ++digit) {
      auto& cand = s.candidates[static_cast<std::size_t>(digit)];
      auto& seen = s.checked[static_cast<std::size_t>(digit)];
      if (cand == seen) continue;  // nothing new since its last search
      if (!hiddenSingles(s, digit, progress)) return false;
      seen = cand;
    }
    if (progress) continue;
    for (int digit = 0; digit < 9; ++digit) {
      auto& cand = s.candidates[static_cast<std::size_t>(digit)];
      auto& seen = s.locked[static_cast<std::size_t>(digit)];
      if (cand == seen) continue;
      lockedCandidates(s, digit, progress);
      seen = cand;
    }
    if (!progress) return true;
  }
}

// A cell with the fewest candidates (two when there is one), or -1 when the board is full.
int guessCell(const State& s) {
  int best = -1;
  for (int want = 2; want <= 4 && best < 0; ++want) {
    for (std::size_t band = 0; band < 3; ++band) {
      if (s.unsolved[band] == 0) continue;
      Word c1 = 0, c2 = 0, c3 = 0, c4 = 0;
      for (const auto& sets : s.candidates) {
        const Word m = sets[band];
        c4 |= c3 & m;
        c3 |= c2 & m;
        c2 |= c1 & m;
        c1 |= m;
      }
      const Word exact = want == 2 ? (c2 & ~c3) : (want == 3 ? (c3 & ~c4) : s.unsolved[band]);
      if (exact != 0) {
        best = static_cast<int>(band) * 27 + std::countr_zero(exact);
        break;
      }
    }
  }
  return best;
}

class Counter {
 public:
  void search(const State& s) {
    const int cell = guessCell(s);
    if (cell < 0) {
      if (m_count == 0) m_first = s;
      ++m_count;
      return;
    }
    const auto band = static_cast<std::size_t>(cell / 27);
    const Word bit = Word{1} << (cell % 27);
    for (int digit = 0; digit < 9 && m_count < 2; ++digit) {
      if ((s.candidates[static_cast<std::size_t>(digit)][band] & bit) == 0) continue;
      State next = s;
      if (place(next, digit, cell) && propagate(next)) search(next);
    }
  }
  int count() const { return m_count; }
  Cells first() const {
    Cells cells{};
    for (std::size_t d = 0; d < 9; ++d) {
      for (std::size_t band = 0; band < 3; ++band) {
        Word m = m_first.placed[d][band];
        while (m != 0) {
          cells[band * 27 + static_cast<std::size_t>(std::countr_zero(m))] =
              static_cast<std::uint8_t>(d + 1);
          m &= m - 1;
        }
      }
    }
    return cells;
  }

 private:
  int m_count = 0;
  State m_first{};
};

}  // namespace

SolveResult solveCells(const Cells& cells) {
  State s{};
  constexpr Word kBand = (Word{1} << 27) - 1;
  for (auto& sets : s.candidates) sets = {kBand, kBand, kBand};
  s.unsolved = {kBand, kBand, kBand};
  SolveResult result;
  for (int c = 0; c < 81; ++c) {
    const int d = cells[static_cast<std::size_t>(c)];
    if (d == 0) continue;
    if (d > 9 || !place(s, d - 1, c)) return result;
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
