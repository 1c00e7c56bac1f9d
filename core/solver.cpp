// solver.cpp: the counting solver.
//
// The board is kept per digit as bit sets of the cells where the digit is or may still go, split
// into three bands of 27 cells (three rows), so each set is three 32-bit words and the rows, boxes
// and columns of a band are fixed masks. A placed cell keeps its own digit's bit and loses every
// other digit's.
//
// Within a band a digit fills exactly one cell per row and per box, so the three "triads" (three
// cells of one row in one box) it uses form one of six permutations of rows against boxes. Each
// change to a digit's band word is checked against those permutations by table: triads in no
// permutation that fits are cleared (this covers box-line interactions), no permutation left is a
// contradiction, and a row left with one cell places the digit. The same permutations hold for a
// digit's columns against the boxes of a stack. Naked singles come from counting candidates across
// the nine sets bit-parallel (once / twice accumulators), hidden singles in columns from the same
// counting over a digit's nine rows. All of it runs to a fixed point; then the search guesses on a
// cell with the fewest candidates, each level on its own copy of the state (about 130 bytes),
// which is cheaper than undoing.
#include "core/solver.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnik {
namespace {

using Word = std::uint32_t;

constexpr Word kBand = (Word{1} << 27) - 1;
constexpr Word kRowMask = 0x1FF;
constexpr Word kColumnMask = 0x40201;  // one column of a band

// Triad t (0-8) is row t / 3 of the band in box t % 3; its cells start at bit 3 * t.
struct TriadTables {
  // For a set of triads holding cells: the triads of every permutation it contains whole.
  std::array<std::uint16_t, 512> allowed{};
  std::array<Word, 512> cells{};  // the cells of a set of triads
};

constexpr TriadTables makeTriadTables() {
  TriadTables t;
  constexpr int kPerms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (int m = 0; m < 512; ++m) {
    int allowed = 0;
    for (const auto& perm : kPerms) {
      const int triads = (1 << perm[0]) | (1 << (3 + perm[1])) | (1 << (6 + perm[2]));
      if ((m & triads) == triads) allowed |= triads;
    }
    Word cells = 0;
    for (int i = 0; i < 9; ++i) {
      if (m & (1 << i)) cells |= Word{7} << (3 * i);
    }
    t.allowed[static_cast<std::size_t>(m)] = static_cast<std::uint16_t>(allowed);
    t.cells[static_cast<std::size_t>(m)] = cells;
  }
  return t;
}

constexpr TriadTables kTriads = makeTriadTables();

// The cells of a band sharing a row, box or column with a cell of the band, itself left out.
constexpr std::array<Word, 27> makeBandPeers() {
  std::array<Word, 27> peers{};
  for (int p = 0; p < 27; ++p) {
    for (int o = 0; o < 27; ++o) {
      if (o != p && (o / 9 == p / 9 || o % 9 == p % 9 || o % 9 / 3 == p % 9 / 3)) {
        peers[static_cast<std::size_t>(p)] |= Word{1} << o;
      }
    }
  }
  return peers;
}

constexpr std::array<Word, 27> kBandPeers = makeBandPeers();

// A row of a band (9 bits) when it holds exactly one cell, else 0.
constexpr std::array<std::uint16_t, 512> makeOneBitRows() {
  std::array<std::uint16_t, 512> rows{};
  for (int m = 1; m < 512; ++m) {
    if ((m & (m - 1)) == 0) rows[static_cast<std::size_t>(m)] = static_cast<std::uint16_t>(m);
  }
  return rows;
}

constexpr std::array<std::uint16_t, 512> kOneBitRow = makeOneBitRows();

// The triads (9 bits) of a band word that hold at least one cell.
inline Word triadsOf(Word a) {
  Word x = (a | (a >> 1) | (a >> 2)) & 0x09249249;  // one bit per triad, every third bit
  x = (x ^ (x >> 2)) & 0x030C30C3;
  x = (x ^ (x >> 4)) & 0x0300F00F;
  x = (x ^ (x >> 8)) & 0xFF0000FF;
  x = (x ^ (x >> 16)) & 0x000003FF;
  return x;
}

struct State {
  std::array<Word, 27> sets;  // digit d (0-8) in band b at index 9 * b + d
  std::array<Word, 3> unsolved;
  Word dirty;  // bit 9 * b + d: that set changed since its band was last checked
};

// Places digit d at position p of band b; false when the digit can no longer go there.
inline bool place(State& s, int d, int b, int p) {
  const Word bit = Word{1} << p;
  const int own = 9 * b + d;
  const Word ownSet = s.sets[static_cast<std::size_t>(own)];
  if ((ownSet & bit) == 0) return false;
  Word dirty = s.dirty;
  Word* band = &s.sets[static_cast<std::size_t>(9 * b)];
  Word held = 0;  // digits that had the cell
#if defined(__SSE2__)
  // Eight of the nine words four at a time: the hottest loop of the solver.
  const __m128i mask = _mm_set1_epi32(static_cast<int>(bit));
  auto* low = reinterpret_cast<__m128i*>(band);
  auto* high = reinterpret_cast<__m128i*>(band + 4);
  const __m128i v0 = _mm_loadu_si128(low);
  const __m128i v1 = _mm_loadu_si128(high);
  held = static_cast<Word>(
      _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(v0, mask), mask))) |
      (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(v1, mask), mask))) << 4));
  _mm_storeu_si128(low, _mm_andnot_si128(mask, v0));
  _mm_storeu_si128(high, _mm_andnot_si128(mask, v1));
  held |= ((band[8] >> p) & 1) << 8;
  band[8] &= ~bit;
#else
  for (int k = 0; k < 9; ++k) {
    held |= ((band[k] >> p) & 1) << k;
    band[k] &= ~bit;
  }
#endif
  // The digit keeps its own cell: only losing the cell's peers is news for it.
  const Word kept = ownSet & ~kBandPeers[static_cast<std::size_t>(p)];
  s.sets[static_cast<std::size_t>(own)] = kept;
  dirty |= ((held & ~(Word{1} << d)) << (9 * b)) | (Word{kept != ownSet} << own);
  const Word column = kColumnMask << (p % 9);
  const int b1 = b == 2 ? 0 : b + 1;
  const int b2 = b == 0 ? 2 : b - 1;
  const auto k1 = static_cast<std::size_t>(9 * b1 + d);
  const auto k2 = static_cast<std::size_t>(9 * b2 + d);
  dirty |= (Word{(s.sets[k1] & column) != 0} << k1) | (Word{(s.sets[k2] & column) != 0} << k2);
  s.sets[k1] &= ~column;
  s.sets[k2] &= ~column;
  s.dirty = dirty;
  s.unsolved[static_cast<std::size_t>(b)] &= ~bit;
  return true;
}

// Checks one digit's band against the row/box permutations; false on a contradiction.
inline bool updateBand(State& s, int index) {
  const auto at = static_cast<std::size_t>(index);
  const Word was = s.sets[at];
  const Word allowed = kTriads.allowed[triadsOf(was)];
  if (allowed == 0) return false;
  const Word a = was & kTriads.cells[allowed];
  s.sets[at] = a;
  const int b = index / 9;
  Word singles = s.unsolved[static_cast<std::size_t>(b)] & a;
  if (singles == 0) return true;
  singles &= kOneBitRow[a & kRowMask] | (kOneBitRow[(a >> 9) & kRowMask] << 9) |
             (kOneBitRow[a >> 18] << 18);
  while (singles != 0) {
    const int p = std::countr_zero(singles);
    singles &= singles - 1;
    if (!place(s, index % 9, b, p)) return false;
  }
  return true;
}

// Cells of a band with exactly one candidate take it; false on a cell with none. Only bands with
// a set in `due` (changed since the last look) can hold news.
inline bool nakedSingles(State& s, Word due) {
  for (int b = 0; b < 3; ++b) {
    const Word unsolved = s.unsolved[static_cast<std::size_t>(b)];
    if (unsolved == 0 || ((due >> (9 * b)) & kRowMask) == 0) continue;
    Word once = 0;
    Word twice = 0;
    for (int k = 9 * b; k < 9 * b + 9; ++k) {
      const Word m = s.sets[static_cast<std::size_t>(k)];
      twice |= once & m;
      once |= m;
    }
    if (unsolved & ~once) return false;
    Word single = unsolved & ~twice;
    while (single != 0) {
      const int p = std::countr_zero(single);
      single &= single - 1;
      const Word bit = Word{1} << p;
      int d = 0;
      while (d < 9 && (s.sets[static_cast<std::size_t>(9 * b + d)] & bit) == 0) ++d;
      if (d == 9 || !place(s, d, b, p)) return false;  // an earlier single took its last digit
    }
  }
  return true;
}

// The same permutations across a stack: a digit takes one cell per column and per box, so the
// columns of a stack against its three boxes must fit a permutation too; columns of a box outside
// every fitting one are cleared. Then columns where a digit has one cell left take it. False on a
// contradiction. Only digits with a set in `due` are looked at.
inline bool stacksAndColumns(State& s, Word due) {
  for (int d = 0; d < 9; ++d) {
    if ((due & (kColumnMask << d)) == 0) continue;
    std::array<Word, 3> sets{s.sets[static_cast<std::size_t>(d)],
                             s.sets[static_cast<std::size_t>(9 + d)],
                             s.sets[static_cast<std::size_t>(18 + d)]};
    std::array<Word, 3> columns{};  // per band, the columns (9 bits) holding a cell
    for (std::size_t b = 0; b < 3; ++b) {
      columns[b] = (sets[b] | (sets[b] >> 9) | (sets[b] >> 18)) & kRowMask;
    }
    std::array<Word, 3> keep{};
    for (int k = 0; k < 9; k += 3) {
      const Word allowed =
          kTriads.allowed[((columns[0] >> k) & 7) | (((columns[1] >> k) & 7) << 3) |
                          (((columns[2] >> k) & 7) << 6)];
      if (allowed == 0) return false;
      keep[0] |= (allowed & 7) << k;
      keep[1] |= ((allowed >> 3) & 7) << k;
      keep[2] |= ((allowed >> 6) & 7) << k;
    }
    for (std::size_t b = 0; b < 3; ++b) {
      const Word kept = sets[b] & (keep[b] * kColumnMask);
      if (kept != sets[b]) {
        sets[b] = kept;
        s.sets[9 * b + static_cast<std::size_t>(d)] = kept;
        s.dirty |= Word{1} << (9 * b + static_cast<std::size_t>(d));
      }
    }
    Word once = 0;
    Word twice = 0;
    Word placed = 0;
    for (int b = 0; b < 3; ++b) {
      const Word m = sets[b];
      const Word fixed = m & ~s.unsolved[static_cast<std::size_t>(b)];
      placed |= fixed | (fixed >> 9) | (fixed >> 18);
      for (int r = 0; r < 27; r += 9) {
        const Word row = (m >> r) & kRowMask;
        twice |= once & row;
        once |= row;
      }
    }
    if (once != kRowMask) return false;
    Word single = once & ~twice & ~placed & kRowMask;
    while (single != 0) {
      const int c = std::countr_zero(single);
      single &= single - 1;
      for (int b = 0; b < 3; ++b) {
        const Word here = s.sets[static_cast<std::size_t>(9 * b + d)] & (kColumnMask << c);
        if (here != 0) {
          if (!place(s, d, b, std::countr_zero(here))) return false;
          break;
        }
      }
    }
  }
  return true;
}

// Everything above to a fixed point; false on a contradiction. Always inlined, as are the guess
// and the search, so that each instruction-set copy below has its own (see countPortable).
[[gnu::always_inline]] inline bool propagate(State& s) {
  // Sets changed since naked singles, and since stacks, were last looked for.
  Word due = 0;
  Word stacksDue = 0;
  for (;;) {
    while (s.dirty != 0) {
      due |= s.dirty;
      const int index = std::countr_zero(s.dirty);
      s.dirty &= s.dirty - 1;
      if (!updateBand(s, index)) return false;
    }
    if (!nakedSingles(s, due)) return false;
    stacksDue |= due;
    due = 0;
    if (s.dirty != 0) continue;
    if (!stacksAndColumns(s, stacksDue)) return false;
    stacksDue = 0;
    if (s.dirty == 0) return true;
  }
}

// A cell with the fewest candidates, or -1 when the board is full. Among cells with two, the one
// with the most unsolved peers: whichever digit it takes reaches the most open cells, so the guess
// settles more of the board (on hard puzzles about a quarter fewer instructions than the first such
// cell).
[[gnu::always_inline]] inline int guessCell(const State& s) {
  int best = -1;
  int bestCount = 10;
  std::array<Word, 3> two{};
  for (int b = 0; b < 3; ++b) {
    const Word unsolved = s.unsolved[static_cast<std::size_t>(b)];
    if (unsolved == 0) continue;
    Word c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    for (int k = 9 * b; k < 9 * b + 9; ++k) {
      const Word m = s.sets[static_cast<std::size_t>(k)];
      c4 |= c3 & m;
      c3 |= c2 & m;
      c2 |= c1 & m;
      c1 |= m;
    }
    two[static_cast<std::size_t>(b)] = unsolved & ~c3;
    const Word three = unsolved & ~c4;
    if (three != 0 && bestCount > 3) {
      best = b * 27 + std::countr_zero(three);
      bestCount = 3;
    } else if (bestCount > 4) {
      best = b * 27 + std::countr_zero(unsolved);
      bestCount = 4;
    }
  }
  int bestScore = -1;
  for (std::size_t b = 0; b < 3; ++b) {
    const std::size_t otherBand = b == 0 ? 1 : 0;
    const std::size_t lastBand = b == 2 ? 1 : 2;
    for (Word m = two[b]; m != 0; m &= m - 1) {
      const auto p = static_cast<std::size_t>(std::countr_zero(m));
      const Word column = kColumnMask << (p % 9);
      const int score = std::popcount(kBandPeers[p] & s.unsolved[b]) +
                        std::popcount(column & s.unsolved[otherBand]) +
                        std::popcount(column & s.unsolved[lastBand]);
      if (score > bestScore) {
        bestScore = score;
        best = static_cast<int>(b * 27 + p);
      }
    }
  }
  return best;
}

// The search, depth first without recursion so that it can be inlined whole (see
// countPortable). Each level guesses on one cell; every digit but the last tries on a copy of the
// level's state, the last takes the state over.
struct Count {
  int count = 0;
  State first{};  // the first solution found
};

[[gnu::always_inline]] inline Count search(const State& root) {
  struct Level {
    State s;
    Word digits;  // digits of the cell still to try
    int b;
    int p;
  };
  // A level places at least one more cell than the one before it.
  std::array<Level, 82> levels;
  Count result;
  // Picks the guess of a level; false when its board is full (a solution, counted).
  const auto open = [&result](Level& level) {
    const int cell = guessCell(level.s);
    if (cell < 0) {
      if (result.count == 0) result.first = level.s;
      ++result.count;
      level.digits = 0;
      return false;
    }
    level.b = cell / 27;
    level.p = cell % 27;
    level.digits = 0;
    for (int d = 0; d < 9; ++d) {
      level.digits |= ((level.s.sets[static_cast<std::size_t>(9 * level.b + d)] >> level.p) & 1)
                      << d;
    }
    return true;
  };
  levels[0].s = root;
  open(levels[0]);
  for (int depth = 0; depth >= 0 && result.count < 2;) {
    Level& level = levels[static_cast<std::size_t>(depth)];
    if (level.digits == 0) {
      --depth;
      continue;
    }
    const int d = std::countr_zero(level.digits);
    level.digits &= level.digits - 1;
    const bool last = level.digits == 0;
    Level& into = last ? level : levels[static_cast<std::size_t>(depth) + 1];
    if (!last) into.s = level.s;
    if (!place(into.s, d, level.b, level.p) || !propagate(into.s)) continue;
    if (!last) ++depth;
    open(into);
  }
  return result;
}

Cells cellsOfState(const State& s) {
  Cells cells{};
  for (int k = 0; k < 27; ++k) {
    Word m = s.sets[static_cast<std::size_t>(k)];
    while (m != 0) {
      cells[static_cast<std::size_t>(k / 9 * 27 + std::countr_zero(m))] =
          static_cast<std::uint8_t>(k % 9 + 1);
      m &= m - 1;
    }
  }
  return cells;
}

// The count (search, propagation and guess inlined) built once per instruction set and chosen
// once per run from what the processor reports. Built for baseline x86-64, std::popcount is a
// library call; a copy for a newer set is 5-10 % faster on hard puzzles, as fast as a build for
// the machine. Inlining everything into the copies (flatten) is slower: the rarer column checks
// then bloat every call site.
Count countPortable(State s) {
  if (!propagate(s)) return {};
  return search(s);
}

using CountFunction = Count (*)(State);

#if VARNIK_SOLVER_DISPATCH
[[gnu::target("popcnt,sse4.2")]] Count countV2(State s) {
  if (!propagate(s)) return {};
  return search(s);
}

[[gnu::target("popcnt,sse4.2,avx,avx2,bmi,bmi2,lzcnt")]] Count countV3(State s) {
  if (!propagate(s)) return {};
  return search(s);
}

CountFunction chooseCount() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2")) return countV3;
  if (__builtin_cpu_supports("popcnt") && __builtin_cpu_supports("sse4.2")) return countV2;
  return countPortable;
}

CountFunction chosenCount() {
  static const CountFunction count = chooseCount();
  return count;
}
#else
CountFunction chosenCount() {
  return countPortable;
}
#endif

// The board of the givens, propagated and searched by `count`.
SolveResult solveWith(const Cells& cells, CountFunction count) {
  State s{};
  s.sets.fill(kBand);
  s.dirty = (Word{1} << 27) - 1;
  SolveResult result;
  // The givens all at once: each clears its peers in its own digit's set, then every given cell
  // leaves the other digits' sets. A given that lost its own cell clashes with another.
  std::array<std::array<Word, 3>, 9> givens{};
  std::array<Word, 3> given{};
  for (std::size_t b = 0; b < 3; ++b) {
    for (std::size_t p = 0; p < 27; ++p) {
      const int d = cells[27 * b + p];
      if (d == 0) continue;
      if (d > 9) return result;
      const auto digit = static_cast<std::size_t>(d - 1);
      givens[digit][b] |= Word{1} << p;
      given[b] |= Word{1} << p;
      const Word column = kColumnMask << (p % 9);
      for (std::size_t ob = 0; ob < 3; ++ob) {
        s.sets[9 * ob + digit] &= ob == b ? ~kBandPeers[p] : ~column;
      }
    }
  }
  for (std::size_t b = 0; b < 3; ++b) {
    for (std::size_t d = 0; d < 9; ++d) {
      Word& set = s.sets[9 * b + d];
      if ((set & givens[d][b]) != givens[d][b]) return result;
      set &= ~(given[b] & ~givens[d][b]);
    }
    s.unsolved[b] = kBand & ~given[b];
  }
  const Count counted = count(s);
  if (counted.count == 0) return result;
  result.count = counted.count == 1 ? SolutionCount::One : SolutionCount::Many;
  result.solution = cellsOfState(counted.first);
  return result;
}

}  // namespace

SolveResult solveCells(const Cells& cells) {
  return solveWith(cells, chosenCount());
}

SolveResult solveCellsPortable(const Cells& cells) {
  return solveWith(cells, countPortable);
}

Cells cellsOf(const Grid& grid) {
  Cells cells{};
  for (int k = 0; k < 81; ++k) {
    cells[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(grid.cell(k).value);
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
