// logic_coverage.cpp: how far the logical solver gets on a file of puzzles, and how fast.
//
// Usage: logic_coverage FILE [LIMIT] or logic_coverage --deals N. FILE holds one puzzle a line
// (81 characters, '.' or '0' empty); LIMIT takes only the first puzzles. --deals makes N puzzles
// as a new game does (a random grid emptied by 69-77 draws, kept unique). Every step is checked
// against the one solution. Prints the share solved, the share per hardest technique, the median
// and worst time of one findStep and of a whole solve, and the slowest puzzle. Targets (Release):
// one step median
// <= 10 ms and worst <= 250 ms; a whole solve of the forum's hardest lists median <= 0.5 s.
// Times are processor time (std::clock), so other programs on a busy machine do not count.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/clearing.h"
#include "core/generator.h"
#include "core/logic.h"
#include "core/solver.h"

namespace {

double msSince(std::clock_t start) {
  return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// The puzzles to measure: the lines of a file, or fresh deals.
std::vector<std::string> puzzlesFrom(const std::string& source, long limit) {
  std::vector<std::string> lines;
  if (source == "--deals") {
    varnik::FixedTickClock clock(0);
    varnik::Random random(clock);
    for (long i = 0; i < limit; ++i) {
      clock.set(static_cast<std::uint32_t>(i) * 2654435761U);
      varnik::Grid board, solution;
      while (!varnik::generateGrid(random, board, solution)) {
      }
      varnik::clearKeepingUnique(board, random, 69 + static_cast<int>(i % 9));
      std::string line;
      for (const std::uint8_t v : varnik::cellsOf(board)) line += static_cast<char>('0' + v);
      lines.push_back(line);
    }
    return lines;
  }
  std::ifstream in(source);
  for (std::string line; std::getline(in, line) && (limit < 0 || std::ssize(lines) < limit);) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: logic_coverage FILE [LIMIT] | logic_coverage --deals N\n");
    return 2;
  }
  const long limit = argc > 2 ? std::stol(argv[2]) : -1;
  std::vector<double> stepMs;
  std::vector<double> solveMs;
  std::map<std::string, int> hardest;
  int puzzles = 0;
  int solved = 0;
  int unsound = 0;
  int deepest = 0;  // the deepest nesting of a forcing step
  double slowest = 0;
  std::string slowestPuzzle;
  for (const std::string& line : puzzlesFrom(argv[1], limit)) {
    const std::optional<varnik::Cells> cells = varnik::parseCells(line.substr(0, 81));
    if (!cells) continue;
    const varnik::SolveResult truth = varnik::solveCells(*cells);
    if (truth.count != varnik::SolutionCount::One) continue;
    ++puzzles;
    varnik::LogicBoard board = varnik::LogicBoard::fromCells(*cells);
    std::optional<varnik::Technique> top;
    const std::clock_t solveStart = std::clock();
    for (;;) {
      const std::clock_t stepStart = std::clock();
      std::optional<varnik::Step> step = varnik::findStep(board);
      stepMs.push_back(msSince(stepStart));
      if (!step) break;
      for (const varnik::CellDigit& p : step->placements) {
        if (truth.solution[static_cast<std::size_t>(p.cell)] != p.digit) ++unsound;
      }
      for (const varnik::CellDigit& e : step->eliminations) {
        if (truth.solution[static_cast<std::size_t>(e.cell)] == e.digit) ++unsound;
      }
      if (!top || *top < step->technique) top = step->technique;
      deepest = std::max(deepest, step->nesting);
      board.apply(*step);
    }
    const double ms = msSince(solveStart);
    solveMs.push_back(ms);
    if (ms > slowest) {
      slowest = ms;
      slowestPuzzle = line.substr(0, 81);
    }
    if (board.solved()) {
      ++solved;
      ++hardest[top ? std::string(varnik::techniqueId(*top)) : "none"];
    } else {
      ++hardest["beyond"];
    }
  }
  std::printf("%s: %d puzzles, %d solved (%.2f %%), %d unsound steps, nesting up to %d\n", argv[1],
              puzzles, solved, puzzles ? 100.0 * solved / puzzles : 0.0, unsound, deepest);
  for (const auto& [id, n] : hardest) {
    std::printf("  %-26s %5d  %6.2f %%\n", id.c_str(), n, 100.0 * n / puzzles);
  }
  std::printf("one step:    median %.3f ms, 99th %.2f ms, worst %.1f ms (%zu steps)\n",
              percentile(stepMs, 0.5), percentile(stepMs, 0.99), percentile(stepMs, 1.0),
              stepMs.size());
  std::printf("whole solve: median %.1f ms, 90th %.1f ms, worst %.1f ms (%s)\n",
              percentile(solveMs, 0.5), percentile(solveMs, 0.9), percentile(solveMs, 1.0),
              slowestPuzzle.c_str());
  return unsound == 0 ? 0 : 1;
}
