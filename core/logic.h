// logic.h: the logical solver: human techniques, easiest first, each step explained.
//
// A LogicBoard holds the placed digits and the candidates still open. findStep looks for the
// easiest technique that makes progress and returns it as a Step: what it rests on, what it places
// or removes and a short explanation in Chinese. Steps are derived from the rule alone, never
// from a known solution.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/solver.h"

namespace varnik {

// In order of difficulty, easiest first: findStep tries them in this order and a rating is the
// hardest one a solve needs. Each has an id (techniqueId) and a weight (techniqueWeight) on the
// scale players use: singles about 1-2, locked candidates, subsets and simple fish 2.5-4.5,
// wings, uniqueness and chains 4-7, forcing chains 7-9, dynamic and nested ones 9 and up.
enum class Technique : std::uint8_t {
  HiddenSingle,
  NakedSingle,
  LockedCandidates,
  NakedPair,
  XWing,
  HiddenPair,
  NakedTriple,
  Swordfish,
  HiddenTriple,
  Skyscraper,
  TwoStringKite,
  TurbotFish,
  EmptyRectangle,
  XYWing,
  XYZWing,
  WWing,
  UniqueRectangle1,
  UniqueRectangle2,
  UniqueRectangle4,
  HiddenRectangle,
  NakedQuad,
  Jellyfish,
  HiddenQuad,
  FinnedXWing,
  SashimiXWing,
  FinnedSwordfish,
  SashimiSwordfish,
  FinnedJellyfish,
  SashimiJellyfish,
  BugPlusOne,
  XChain,
  XYChain,
  ContinuousNiceLoop,
  DiscontinuousNiceLoop,
  Aic,
  GroupedAic,
  AlsXZ,
  AlsXYWing,
  DigitForcingChain,
  Nishio,
  CellForcingChain,
  UnitForcingChain,
  DynamicForcingChain,
  NestedForcingChain,
};
inline constexpr std::size_t kTechniqueCount = 44;

// "hidden-single", "naked-single", "locked-candidates", ..., "nested-forcing-chain".
std::string_view techniqueId(Technique technique);
// The technique's difficulty weight, e.g. 1.5 for a hidden single; never falls along the order.
double techniqueWeight(Technique technique);

struct CellDigit {
  int cell = 0;   // 0-80, row-major
  int digit = 0;  // 1-9
  friend bool operator==(const CellDigit&, const CellDigit&) = default;
};

struct Step {
  Technique technique = Technique::NakedSingle;
  int mainCell = 0;                     // 0-80: the cell a hint selects
  std::vector<int> cells;               // 0-80: every cell the step rests on (for a hidden single,
                                        // the cells whose digit rules the unit's other cells out)
  std::vector<int> digits;              // the digits it rests on
  std::vector<CellDigit> placements;    // digits it places
  std::vector<CellDigit> eliminations;  // candidates it removes
  std::string
      explanation;  // UTF-8, at most three short lines, e.g. "唯一候选数：第3行第5列只剩7可填"
  std::string nudge;   // where to look, revealing no digit or cell's answer: "看第3宫的数字7"
  std::string detail;  // the whole chain or branch list of a long step; empty when the
                       // explanation already says everything
  int nesting = 0;     // forcing chains: how deeply their branches nest (0 = not nested)
};

// A step's difficulty: its technique's weight, plus 0.5 for each level its branches nest.
double stepWeight(const Step& step);

struct LogicOptions {
  // The puzzle is known to have exactly one solution (every deal; an own puzzle once counted):
  // only then may the uniqueness techniques (unique rectangles, BUG+1) run, since they reason
  // from "the solution is unique".
  bool assumeUnique = false;
};

class LogicBoard {
 public:
  // Candidates follow from the digits by the rule.
  static LogicBoard fromCells(const Cells& cells);

  const Cells& values() const { return m_values; }
  // Bits 1-9 (as Marks) of the candidates still open in a cell; 0 for a filled cell.
  std::uint16_t candidates(int cell) const { return m_candidates[static_cast<std::size_t>(cell)]; }

  // Places and removes what the step says; placing also clears that digit from the peers.
  void apply(const Step& step);
  bool solved() const;
  // Takes one candidate away, as a player crossing out a pencil mark; for boards set up by hand.
  void removeCandidate(int cell, int digit);
  // No digit twice in a unit, no empty cell without candidates, no digit without a place in a
  // unit that lacks it.
  bool consistent() const;

 private:
  Cells m_values{};
  std::array<std::uint16_t, 81> m_candidates{};
};

// The easiest step that makes progress, or nothing when the techniques run out (or the board is
// solved or broken).
std::optional<Step> findStep(const LogicBoard& board, const LogicOptions& options = {});

enum class LogicOutcome { Solved, Beyond };

struct LogicSolve {
  std::vector<Step> steps;
  LogicOutcome outcome = LogicOutcome::Beyond;
  std::optional<Technique> hardest;  // the hardest technique among the steps
  double score = 0;                  // the highest stepWeight among the steps
};

// Applies findStep until the board is solved or no step is found. The caller checks
// uniqueness first (solveCells): on a puzzle without exactly one solution the result means little.
LogicSolve solveLogically(const Cells& cells, const LogicOptions& options = {});

}  // namespace varnik
