// diagnosis_reason.h: contradictions the player can check: a clash, a cell without a candidate,
// a digit without a place, reached at once or after a few singles. Used by diagnosis.cpp.
#pragma once

#include <optional>
#include <vector>

#include "core/diagnosis.h"

namespace varnik::diagnosis {

// A cell of the same unit that holds the digit of `cell` too (Clash), or nothing.
std::optional<Reason> clashWith(const Cells& cells, int cell);

// A cell without a candidate or a digit without a place, read straight from the digits.
std::optional<Reason> contradictionOf(const Cells& cells);

struct Refutation {
  Reason reason;
  // The filled cells the contradiction rests on, through the singles before it: these digits
  // alone already leave no solution.
  std::vector<int> basis;
};

// Fills in naked and hidden singles one at a time until the board shows a contradiction. Only
// the singles the contradiction needs are kept in reason.forced. With `shortest`, the singles
// and the contradiction needing the fewest singles go first (slower: every one on the board is
// weighed at each step), so the reason is short. Nothing when the singles run out first or the
// board has a clash.
std::optional<Refutation> refuteBySingles(const Cells& cells, bool shortest);

}  // namespace varnik::diagnosis
