// puzzle_text.h: puzzles as text, the way puzzle sites and forums write them.
#pragma once

#include <string>
#include <string_view>

#include "core/solver.h"

namespace varnik {

struct PuzzleText {
  Cells cells{};
  std::string error;  // empty when the text was a puzzle; otherwise why not, in Chinese
  bool ok() const { return error.empty(); }
};

// Reads a puzzle from 81 characters in row order ('1'-'9' a digit; '0', '.', '*' or '_' empty)
// or from a grid of text: the same characters with spaces, tabs, line breaks and the frame
// characters '|', '-', '+' between them. Anything else, or a count of cells other than 81, is
// rejected with the reason.
PuzzleText parsePuzzleText(std::string_view text);

// The reverse: 81 characters in row order, '.' for an empty cell.
std::string puzzleText(const Cells& cells);

}  // namespace varnik
