// varnik-solve: solves, counts, rates or explains puzzles from the command line.
//
//   varnik-solve [--count | --rate | --steps] [PUZZLE...]
//
// Puzzles come from the arguments or, without any, one per line from stdin: 81 characters, '1'-'9'
// a digit, '0' or '.' empty; blank lines are skipped. A malformed puzzle stops the run with exit
// status 2 after the answers for the puzzles before it.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/logic.h"
#include "core/solver.h"

namespace {

constexpr std::string_view kUsage = "usage: varnik-solve [--count | --rate | --steps] [PUZZLE...]";

enum class Mode { Solve, Count, Rate, Steps };

std::string cellToken(int cell) {
  return {'r', static_cast<char>('1' + cell / 9), 'c', static_cast<char>('1' + cell % 9)};
}

std::string verdict(varnik::SolutionCount count) {
  return count == varnik::SolutionCount::None ? "none" : "many";
}

void answer(Mode mode, const varnik::Cells& cells, std::string& out) {
  const varnik::SolveResult solved = varnik::solveCells(cells);
  switch (mode) {
    case Mode::Count:
      out += static_cast<char>('0' + static_cast<int>(solved.count));
      out += '\n';
      return;
    case Mode::Solve:
      if (solved.count == varnik::SolutionCount::One) {
        for (const std::uint8_t d : solved.solution) out += static_cast<char>('0' + d);
      } else {
        out += verdict(solved.count);
      }
      out += '\n';
      return;
    case Mode::Rate:
    case Mode::Steps:
      break;
  }
  if (solved.count != varnik::SolutionCount::One) {
    out += verdict(solved.count);
    out += '\n';
    return;
  }
  const varnik::LogicSolve logic = varnik::solveLogically(cells);
  if (mode == Mode::Rate) {
    if (logic.outcome == varnik::LogicOutcome::Beyond) {
      out += "beyond";
    } else {
      // A board that is already full needs nothing harder than the easiest technique.
      out += varnik::techniqueId(logic.hardest.value_or(varnik::Technique::NakedSingle));
    }
    out += '\n';
    return;
  }
  for (const varnik::Step& step : logic.steps) {
    out += varnik::techniqueId(step.technique);
    for (const varnik::CellDigit& p : step.placements) {
      out += ' ';
      out += cellToken(p.cell);
      out += '=';
      out += std::to_string(p.digit);
    }
    for (const varnik::CellDigit& e : step.eliminations) {
      out += ' ';
      out += cellToken(e.cell);
      out += '-';
      out += std::to_string(e.digit);
    }
    out += " | ";
    out += step.explanation;
    out += '\n';
  }
  out += logic.outcome == varnik::LogicOutcome::Solved ? "solved\n" : "beyond\n";
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode = Mode::Solve;
  std::vector<std::string_view> puzzles;
  bool modeGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << '\n';
      return 0;
    }
    if (arg.starts_with("-")) {
      Mode wanted{};
      if (arg == "--count") {
        wanted = Mode::Count;
      } else if (arg == "--rate") {
        wanted = Mode::Rate;
      } else if (arg == "--steps") {
        wanted = Mode::Steps;
      } else {
        std::cerr << "varnik-solve: unknown option '" << arg << "' (" << kUsage << ")\n";
        return 2;
      }
      if (modeGiven && wanted != mode) {
        std::cerr << "varnik-solve: give at most one of --count, --rate, --steps\n";
        return 2;
      }
      mode = wanted;
      modeGiven = true;
      continue;
    }
    puzzles.push_back(arg);
  }

  std::string out;
  const auto handle = [&](std::string_view line, long long number) {
    const std::optional<varnik::Cells> cells = varnik::parseCells(line);
    if (!cells) {
      std::cout << out << std::flush;
      std::cerr << "varnik-solve: line " << number
                << ": not a puzzle (81 characters, 1-9 a digit, 0 or . empty)\n";
      return false;
    }
    answer(mode, *cells, out);
    if (out.size() >= 1 << 16) {
      std::cout << out;
      out.clear();
    }
    return true;
  };

  if (!puzzles.empty()) {
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
      if (!handle(puzzles[i], static_cast<long long>(i + 1))) return 2;
    }
  } else {
    // Whole blocks of stdin split by hand: a solve takes microseconds, so per-line stream
    // overhead would show.
    std::string pending;
    std::vector<char> block(1 << 16);
    long long number = 0;
    const auto handleLine = [&](std::string_view line) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.find_first_not_of(" \t") == std::string_view::npos) return true;
      return handle(line, number);
    };
    for (;;) {
      const std::size_t got = std::fread(block.data(), 1, block.size(), stdin);
      if (got == 0) break;
      pending.append(block.data(), got);
      std::string_view rest = pending;
      for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
        if (!handleLine(rest.substr(0, end))) return 2;
        rest.remove_prefix(end + 1);
      }
      pending.erase(0, pending.size() - rest.size());
    }
    if (!pending.empty() && !handleLine(pending)) return 2;
  }
  std::cout << out << std::flush;
  return std::cout ? 0 : 1;
}
