// bench_hint.cpp: speed of one hint (下一步提示) on the boards a player meets.
// Target: a median of 5 ms or less and no hint over 100 ms. The boards are fresh deals of
// grades 5 and 9, every fifth position on the way to their end by hints alone, and three hard
// puzzles beyond the techniques, typed in as own puzzles, also with a wrong digit; each hint is
// timed on its own and the median and the worst are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/solver.h"
#include "game/game.h"
#include "game/hint.h"

namespace {

struct Position {
  varnik::Grid board;
  varnik::Grid solution;
  bool ownPuzzle = false;
};

// Puzzles the techniques do not finish, typed in as the player's own: the hint solves them,
// runs every technique to the end and names a cell from the solution.
constexpr const char* kHardPuzzles[] = {
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
    ".......39.....1..5..3.5.8....8.9...6.7...2..1..4.......9.8..5..2....6..4..7.....",
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
};

std::vector<Position> positions() {
  std::vector<Position> all;
  varnik::FixedTickClock clock(1);
  varnik::Game game(clock);
  for (const int grade : {5, 9}) {
    for (int deal = 0; deal < 20; ++deal) {
      clock.advance(7919);
      game.startGrade(grade);
      for (int move = 0; !game.isSolved() && move <= 81; ++move) {
        if (move % 5 == 0) all.push_back({game.board(), game.solution()});
        const varnik::Hint hint = game.showHint();
        if (hint.cell < 0) break;
        game.enterDigit(hint.digit);
      }
    }
  }
  for (const char* text : kHardPuzzles) {
    Position p;
    const varnik::Cells cells = *varnik::parseCells(text);
    for (int k = 0; k < 81; ++k) p.board.cell(k).value = cells[static_cast<std::size_t>(k)];
    p.ownPuzzle = true;
    all.push_back(p);
    // The same with a slip in its first open cell: no solution, so every digit is tried for
    // the blame.
    const varnik::Cells solution = varnik::solveCells(cells).solution;
    int open = 0;
    while (p.board.cell(open).value != 0) ++open;
    p.board.cell(open).value = solution[static_cast<std::size_t>(open)] % 9 + 1;
    all.push_back(p);
  }
  return all;
}

void BM_Hint(benchmark::State& state) {
  const std::vector<Position> boards = positions();
  std::vector<double> ms;
  ms.reserve(boards.size());
  for (auto _ : state) {
    for (const Position& p : boards) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(varnik::computeHint(p.board, p.solution, p.ownPuzzle));
      const auto end = std::chrono::steady_clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["boards"] = static_cast<double>(boards.size());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
}
BENCHMARK(BM_Hint)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
