// bench_diagnosis.cpp: speed and aim of the diagnoses of a puzzle typed in by the player.
//
//   bench_diagnosis none [PUZZLE-FILE [EXTRA]]   puzzles without a solution
//   bench_diagnosis many [PUZZLE-FILE]   puzzles with several solutions
//
// Each puzzle is typed in row order, so its last given is the newest. For `none` it reports how
// often the named givens really are to blame (removing them leaves a solution) and how often they
// are exactly the one given that breaks a unique puzzle (the only given whose removal leaves one
// solution), which kind of reason was given, and the median and worst time of one diagnosis. For
// `many` it checks that the two named cells differ in the two solutions returned. Puzzles come
// from the file (81 characters a line; the rest of the line is ignored) or, without one, from a
// small sample built in. With EXTRA, each puzzle first gets that many more wrong givens (each
// clashing with no digit and differing from the solution left without the named givens), for
// boards that need two or more givens removed. Target: well under 250 ms for any 17-30 clue board.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/diagnosis.h"
#include "core/solver.h"

namespace {

using Clock = std::chrono::steady_clock;

// Unique puzzles with one added clue that breaks them.
constexpr const char* kNoSolutionSample[] = {
    "................12..3.45.7......43...16......72..........27......56..4...8.......",
    "........1.......2...3..4.......1........253...64...7...4.2....65.7...8..9........",
    "........1......23...4..5..........64....1.....35.........6.7.4..1.....7.82...9...",
};
// 17-clue puzzles with clues removed.
constexpr const char* kManySolutionsSample[] = {
    "................12..3.45...........3...1.6.....7.......1..7....62.......8...5.6..",
    "..............1.2..45.6..........6.4...7.....2..3........4.....3......1.7...5.8..",
    "..............1.23..4.5.6........4...2.......71............2......1.3.7...5.....4",
};

std::vector<varnik::Cells> loadPuzzles(const char* path, bool none) {
  std::vector<varnik::Cells> puzzles;
  if (path == nullptr) {
    for (const char* text :
         none ? std::vector<const char*>(std::begin(kNoSolutionSample), std::end(kNoSolutionSample))
              : std::vector<const char*>(std::begin(kManySolutionsSample),
                                         std::end(kManySolutionsSample))) {
      puzzles.push_back(*varnik::parseCells(text));
    }
    return puzzles;
  }
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 81) continue;
    if (auto cells = varnik::parseCells(std::string_view(line).substr(0, 81))) {
      puzzles.push_back(*cells);
    }
  }
  return puzzles;
}

double millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void printTimes(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("time per diagnosis: median %.3f ms, 90%% %.3f ms, worst %.3f ms\n",
              ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
}

// The one given whose removal leaves exactly one solution; -1 when there is none, -2 several.
int brokenGiven(const varnik::Cells& cells) {
  int found = -1;
  for (int c = 0; c < 81; ++c) {
    if (cells[static_cast<std::size_t>(c)] == 0) continue;
    varnik::Cells without = cells;
    without[static_cast<std::size_t>(c)] = 0;
    if (varnik::solveCells(without).count != varnik::SolutionCount::One) continue;
    if (found >= 0) return -2;
    found = c;
  }
  return found;
}

// Adds `extra` wrong givens to each puzzle, in its last open cells that take such a digit.
std::vector<varnik::Cells> spoiled(std::vector<varnik::Cells> puzzles, int extra) {
  for (varnik::Cells& cells : puzzles) {
    const varnik::Cells right = varnik::diagnoseNoSolution(cells).solution;
    int added = 0;
    for (int c = 80; c >= 0 && added < extra; --c) {
      if (cells[static_cast<std::size_t>(c)] != 0) continue;
      for (int d = 1; d <= 9; ++d) {
        if (d == right[static_cast<std::size_t>(c)]) continue;
        cells[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(d);
        bool clash = false;
        for (int o = 0; o < 81; ++o) {
          const bool peer = o != c && (o / 9 == c / 9 || o % 9 == c % 9 ||
                                       (o / 27 == c / 27 && o % 9 / 3 == c % 9 / 3));
          clash = clash || (peer && cells[static_cast<std::size_t>(o)] == d);
        }
        if (!clash) {
          ++added;
          break;
        }
        cells[static_cast<std::size_t>(c)] = 0;
      }
    }
  }
  return puzzles;
}

int noSolution(const std::vector<varnik::Cells>& puzzles) {
  std::vector<double> ms;
  int blamed = 0, truly = 0, exact = 0, known = 0, several = 0, failures = 0;
  int byKind[4] = {};
  int direct = 0;
  std::vector<int> forcedCount(10);
  std::vector<int> sizes(5);
  for (const varnik::Cells& cells : puzzles) {
    if (varnik::solveCells(cells).count != varnik::SolutionCount::None) {
      ++failures;
      continue;
    }
    std::vector<int> newestFirst;
    for (int c = 80; c >= 0; --c) {
      if (cells[static_cast<std::size_t>(c)] != 0) newestFirst.push_back(c);
    }
    const auto start = Clock::now();
    const varnik::NoSolutionDiagnosis d = varnik::diagnoseNoSolution(cells, newestFirst);
    ms.push_back(millis(Clock::now() - start));
    ++byKind[static_cast<int>(d.reason.kind)];
    if (d.reason.kind != varnik::ReasonKind::None) {
      if (d.reason.forced.empty()) ++direct;
      ++forcedCount[std::min<std::size_t>(d.reason.forced.size(), 9)];
    }
    ++sizes[std::min<std::size_t>(d.culprits.size(), 4)];
    if (!d.culprits.empty()) {
      ++blamed;
      varnik::Cells without = cells;
      for (const int c : d.culprits) without[static_cast<std::size_t>(c)] = 0;
      if (varnik::solveCells(without).count != varnik::SolutionCount::None) ++truly;
    }
    const int broken = brokenGiven(cells);
    several += broken == -2 ? 1 : 0;
    if (broken >= 0) {
      ++known;
      if (d.culprits == std::vector<int>{broken}) ++exact;
    }
  }
  const auto n = puzzles.size() - static_cast<std::size_t>(failures);
  std::printf("puzzles without a solution: %zu (%d others skipped)\n", n, failures);
  std::printf("removals needed:");
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    if (sizes[k] != 0) std::printf(" %zu:%d", k, sizes[k]);
  }
  std::printf("\n");
  std::printf("givens named: %d; really to blame (removal leaves a solution): %d\n", blamed, truly);
  std::printf(
      "exactly the breaking given: %d of %d where one given alone is it (%d with several)\n", exact,
      known, several);
  std::printf("reasons: clash %d, cell without a candidate %d, digit without a place %d, none %d\n",
              byKind[1], byKind[2], byKind[3], byKind[0]);
  std::printf("reasons read straight off the board: %d; singles needed:", direct);
  for (std::size_t k = 0; k < forcedCount.size(); ++k) {
    if (forcedCount[k] != 0) std::printf(" %zu:%d", k, forcedCount[k]);
  }
  std::printf("\n");
  if (!ms.empty()) printTimes(ms);
  return truly == blamed ? 0 : 1;
}

int manySolutions(const std::vector<varnik::Cells>& puzzles) {
  std::vector<double> ms;
  int right = 0, swapped = 0, total = 0;
  for (const varnik::Cells& cells : puzzles) {
    const auto start = Clock::now();
    const auto d = varnik::diagnoseManySolutions(cells);
    ms.push_back(millis(Clock::now() - start));
    if (!d) continue;
    ++total;
    const auto a = static_cast<std::size_t>(d->cells[0]);
    const auto b = static_cast<std::size_t>(d->cells[1]);
    if (d->first[a] != d->second[a] && d->first[b] != d->second[b]) ++right;
    if (d->first[a] == d->second[b] && d->first[b] == d->second[a]) ++swapped;
  }
  std::printf(
      "puzzles with several solutions: %d of %zu; both cells differ: %d; digits swapped: %d\n",
      total, puzzles.size(), right, swapped);
  if (!ms.empty()) printTimes(ms);
  return right == total ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "none") != 0 && std::strcmp(argv[1], "many") != 0)) {
    std::fprintf(stderr, "usage: bench_diagnosis none|many [PUZZLE-FILE]\n");
    return 2;
  }
  const bool none = std::strcmp(argv[1], "none") == 0;
  std::vector<varnik::Cells> puzzles = loadPuzzles(argc > 2 ? argv[2] : nullptr, none);
  if (!none) return manySolutions(puzzles);
  if (argc > 3) puzzles = spoiled(std::move(puzzles), std::atoi(argv[3]));
  return noSolution(puzzles);
}
