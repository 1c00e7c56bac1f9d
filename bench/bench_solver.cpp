// bench_solver.cpp: speed of the counting solver, of a deal that keeps one solution, of one hint
// (findStep until a digit is placed), of one step and of a whole logical solve.
//
//   bench_solver [PUZZLE-FILE [--count-only]]
//
// --count-only stops after the counting solver (the logical solves of a hard list take minutes).
// Puzzles come from the file (one per line, 81 characters; anything after them on the line is
// ignored) or, without one, from 1000 grade-9 deals. Targets on our machines: startGrade(9)
// median <= 1 ms; one hint median <= 5 ms and worst <= 100 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/logic.h"
#include "core/solver.h"
#include "game/game.h"

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

std::vector<varnik::Cells> loadPuzzles(const char* path) {
  std::vector<varnik::Cells> puzzles;
  if (path != nullptr) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      if (line.size() < 81) continue;
      if (auto cells = varnik::parseCells(std::string_view(line).substr(0, 81))) {
        puzzles.push_back(*cells);
      }
    }
    return puzzles;
  }
  varnik::FixedTickClock clock(1);
  varnik::Game game(clock);
  for (int i = 0; i < 1000; ++i) {
    clock.advance(7);
    game.startGrade(9);
    puzzles.push_back(varnik::cellsOf(game.board()));
  }
  return puzzles;
}

struct Spread {
  double median = 0;
  double worst = 0;
};

Spread spread(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples.back()};
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<varnik::Cells> puzzles = loadPuzzles(argc > 1 ? argv[1] : nullptr);
  if (puzzles.empty()) {
    std::fprintf(stderr, "bench_solver: no puzzles\n");
    return 1;
  }

  // Counting solver: best of five passes over all puzzles.
  double best = 1e300;
  int counts[3] = {0, 0, 0};
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    for (const varnik::Cells& p : puzzles) {
      ++counts[static_cast<int>(varnik::solveCells(p).count)];
    }
    best = std::min(best, micros(Clock::now() - start));
  }
  std::printf("solveCells: %zu puzzles, %.2f us per puzzle (0/1/2 solutions: %d/%d/%d)\n",
              puzzles.size(), best / static_cast<double>(puzzles.size()), counts[0] / 5,
              counts[1] / 5, counts[2] / 5);
  // The same with each puzzle's best of five summed: passes of a hard file last long enough for
  // other programs to cut in on every one of them on a busy machine; single puzzles mostly escape.
  {
    std::vector<double> fastest(puzzles.size(), 1e300);
    for (int round = 0; round < 5; ++round) {
      for (std::size_t i = 0; i < puzzles.size(); ++i) {
        const auto start = Clock::now();
        varnik::solveCells(puzzles[i]);  // another file: not optimised away
        fastest[i] = std::min(fastest[i], micros(Clock::now() - start));
      }
    }
    double sum = 0;
    for (const double t : fastest) sum += t;
    std::printf("solveCells, each puzzle's best of 5: %.2f us per puzzle\n",
                sum / static_cast<double>(puzzles.size()));
  }
  if (argc > 2 && std::string_view(argv[2]) == "--count-only") return 0;

  // A grade-9 deal.
  {
    varnik::FixedTickClock clock(1);
    varnik::Game game(clock);
    std::vector<double> samples;
    for (int i = 0; i < 2000; ++i) {
      clock.advance(1);
      const auto start = Clock::now();
      game.startGrade(9);
      samples.push_back(micros(Clock::now() - start));
    }
    const Spread s = spread(samples);
    std::printf("startGrade(9): median %.1f us, worst %.1f us\n", s.median, s.worst);
  }

  // One hint: steps until one places a digit, from every position along each unique puzzle's
  // solve; one step alone; and the whole logical solve of a puzzle (the sum of its steps).
  std::vector<double> samples;
  std::vector<double> steps;
  std::vector<double> solves;
  int beyond = 0;
  for (const varnik::Cells& p : puzzles) {
    if (varnik::solveCells(p).count != varnik::SolutionCount::One) continue;
    varnik::LogicBoard board = varnik::LogicBoard::fromCells(p);
    double solve = 0;
    for (bool more = true; more;) {
      double hint = 0;
      bool placed = false;
      while (!placed) {
        const auto start = Clock::now();
        const std::optional<varnik::Step> step = varnik::findStep(board, {.assumeUnique = true});
        const double took = micros(Clock::now() - start);
        steps.push_back(took);
        hint += took;
        if (!step) {
          more = false;
          break;
        }
        board.apply(*step);
        placed = !step->placements.empty();
      }
      samples.push_back(hint);
      solve += hint;
    }
    solves.push_back(solve);
    beyond += board.solved() ? 0 : 1;
  }
  const Spread s = spread(samples);
  std::printf(
      "hint (findStep to the next placement): %zu hints, median %.1f us, worst %.1f us; "
      "%d puzzles beyond the techniques\n",
      samples.size(), s.median, s.worst, beyond);
  const Spread one = spread(steps);
  std::printf("one step (findStep): %zu steps, median %.1f us, worst %.1f us\n", steps.size(),
              one.median, one.worst);
  const Spread whole = spread(solves);
  std::printf("logical solve: %zu puzzles, median %.1f us, worst %.1f us\n", solves.size(),
              whole.median, whole.worst);
  return 0;
}
