// generator.cpp: the complete-grid generator (see generator.h for the algorithm).
#include "core/generator.h"

#include <array>

#include "core/rules.h"

namespace varnik {
namespace {

// The ordered pool of digits a placement draws from.
class DigitPool {
 public:
  DigitPool() {
    for (int i = 0; i < 9; ++i) m_digits[static_cast<std::size_t>(i)] = i + 1;
  }
  int size() const { return m_size; }
  // Removes and returns the k-th digit, k 1-based.
  int take(int k) {
    const auto at = static_cast<std::size_t>(k - 1);
    const int digit = m_digits[at];
    for (auto i = at; i + 1 < static_cast<std::size_t>(m_size); ++i) m_digits[i] = m_digits[i + 1];
    --m_size;
    return digit;
  }
  int peek(int k) const { return m_digits[static_cast<std::size_t>(k - 1)]; }

 private:
  std::array<int, 9> m_digits{};
  int m_size = 9;
};

class Attempt {
 public:
  explicit Attempt(Random& random) : m_random(random) {}

  bool run() {
    fillFirstRow();
    for (int row = 1; row < 9; ++row) {
      for (int column = 0; column < 9; ++column) {
        placeForcedCells(row);
        if (m_grid.at(row, column).value == 0 && !placeFromPool(row, column)) return false;
      }
    }
    return true;
  }
  const Grid& grid() const { return m_grid; }

 private:
  void place(int row, int column, int digit) {
    m_grid.at(row, column).value = digit;
    m_occupancy.place(row, column, digit);
  }

  void fillFirstRow() {
    DigitPool pool;
    for (int column = 0; column < 9; ++column) {
      place(0, column, pool.take(m_random.between(1, pool.size())));
    }
  }

  // Step a: fills the row's cells with one to three candidates, fewest first, until none is
  // left. Every pass draws afresh for each empty cell it looks at, as the game always has.
  void placeForcedCells(int row) {
    for (;;) {
      int foundColumn = -1;
      int foundDigit = 0;
      for (int wanted = 1; wanted <= 3 && foundColumn < 0; ++wanted) {
        for (int column = 0; column < 9; ++column) {
          if (m_grid.at(row, column).value != 0) continue;
          const CandidatePick pick = pickCandidate(m_occupancy.candidates(row, column), m_random);
          if (pick.count == wanted) {
            foundColumn = column;
            foundDigit = pick.choice;
            break;
          }
        }
      }
      if (foundColumn < 0) return;
      place(row, foundColumn, foundDigit);
    }
  }

  // Step b: draws from a fresh pool until a candidate of the cell comes up.
  bool placeFromPool(int row, int column) {
    const Marks allowed = m_occupancy.candidates(row, column);
    DigitPool pool;
    while (pool.size() > 0) {
      const int k = m_random.between(1, pool.size());
      if (allowed.has(pool.peek(k))) {
        place(row, column, pool.peek(k));
        return true;
      }
      pool.take(k);
    }
    return false;
  }

  Random& m_random;
  Grid m_grid;
  Occupancy m_occupancy;
};

}  // namespace

std::optional<Grid> generateAttempt(Random& random) {
  random.reseed();
  Attempt attempt(random);
  if (!attempt.run()) return std::nullopt;
  return attempt.grid();
}

bool generateGrid(Random& random, Grid& board, Grid& solution) {
  std::optional<Grid> grid = generateAttempt(random);
  if (!grid) return false;
  solution = *grid;
  board = *grid;
  return true;
}

}  // namespace varnik
