// bench_core.cpp: speed of the generator, a grade-9 deal and the candidate marks.
// Targets on our machines: a finished grid at a median of 50 us or less, startGrade(9) (which
// checks every cleared cell for a second solution) at a median of 1 ms or less, markCandidates on
// a full board under 1 us.
#include <benchmark/benchmark.h>

#include "core/generator.h"
#include "core/rules.h"
#include "game/game.h"

namespace {

// Attempts until one succeeds, as a new game does; failed attempts count in the time.
void BM_GenerateFinishedGrid(benchmark::State& state) {
  varnik::FixedTickClock clock(1);
  varnik::Random random(clock);
  varnik::Grid board, solution;
  std::int64_t attempts = 0;
  for (auto _ : state) {
    clock.advance(1);
    do {
      ++attempts;
    } while (!varnik::generateGrid(random, board, solution));
    benchmark::DoNotOptimize(board);
  }
  state.counters["attempts/grid"] =
      benchmark::Counter(static_cast<double>(attempts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GenerateFinishedGrid)->Unit(benchmark::kMicrosecond)->Repetitions(9);

void BM_StartGrade9(benchmark::State& state) {
  varnik::FixedTickClock clock(1);
  varnik::Game game(clock);
  for (auto _ : state) {
    clock.advance(1);
    game.startGrade(9);
    benchmark::DoNotOptimize(game.board());
  }
}
BENCHMARK(BM_StartGrade9)->Unit(benchmark::kMicrosecond)->Repetitions(9);

void BM_MarkCandidatesFullBoard(benchmark::State& state) {
  varnik::FixedTickClock clock(7);
  varnik::Random random(clock);
  varnik::Grid board, solution;
  while (!varnik::generateGrid(random, board, solution)) {
  }
  for (auto _ : state) {
    varnik::markCandidates(board, true);
    benchmark::DoNotOptimize(board);
  }
}
BENCHMARK(BM_MarkCandidatesFullBoard)->Unit(benchmark::kNanosecond)->Repetitions(9);

}  // namespace
