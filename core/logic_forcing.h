// logic_forcing.h: what the forcing chains share: the facts their branches agree on, how a step
// is written out, and the board's one solution when it is known, used only to skip assumptions
// that cannot break the rule (a candidate that is the solution's digit never leads to a
// contradiction, so testing it would only cost time).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/logic.h"

namespace varnik::logic {

// "第3行第5列是7" or "第3行第5列不是7".
std::string factText(int cell, int digit, bool value);

// The places of a digit in a unit, compactly: "第2、6列" in a row, "第2、6行" in a column,
// "第1行第2列、第2行第3列" in a box. `places` holds bits 0-8 of the unit's positions.
std::string placesText(int unit, std::uint16_t places);

// The solution when the board's digits have exactly one and every cell still has its digit as a
// candidate; otherwise nothing, and no assumption is skipped.
std::optional<Cells> knownSolution(const LogicBoard& board);

inline bool isSolutionDigit(const std::optional<Cells>& solution, int cell, int digit) {
  return solution && (*solution)[static_cast<std::size_t>(cell)] == digit;
}

// Fills in the parts of a forcing step every kind shares: mainCell, the summary of what it
// places or removes, the cells and digits it rests on (deduplicated, in order) and the texts.
// `head` names the technique and its branches; the explanation ends with what follows.
void finishForcingStep(Step& step, const std::string& head, const std::string& nudge,
                       const std::vector<std::string>& detail, std::vector<int> restsOnCells,
                       std::vector<int> restsOnDigits);

}  // namespace varnik::logic
