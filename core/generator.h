// generator.h: the random complete-grid generator.
//
// One attempt fills a private working grid:
//  1. reseed the random generator;
//  2. the top row is a random permutation: for each column, draw k in [1, size of pool] from the
//  pool
//     1..9 (in order) and take its k-th digit out;
//  3. for the other rows, top to bottom, and within a row its columns left to right:
//     a. forced cells first: with the candidates of the current grid, scan the row's empty cells
//        left to right through pickCandidate and take the first whose count is 1; failing that,
//        scan again for count 2, then for count 3; place that scan's choice and start over.
//        Stop when a pass finds none;
//     b. if the cell is still empty, draw digits from a fresh pool 1..9 (k in [1, size]) until
//        one is a candidate of the cell, taking each non-candidate out of the pool; an emptied
//        pool ends the attempt as a failure.
// There is no backtracking: the caller simply starts a new attempt.
//
// The order of random draws is part of the game (one seed, one grid), so it is kept exactly.
// What is not kept is the recomputation of all 729 marks before every scan: only the marks of
// the current row are ever read, and they are derived from row, column and box masks that are
// updated as digits are placed. A finished grid has no candidate left in any cell, so its marks
// are all clear, as a full recomputation would leave them.
#pragma once

#include <optional>

#include "core/board.h"
#include "core/random.h"

namespace varnik {

// One attempt: the finished grid (values only; marks clear, no givens), or nothing.
std::optional<Grid> generateAttempt(Random& random);

// One attempt; on success board and solution both receive the new grid, on failure neither
// changes.
bool generateGrid(Random& random, Grid& board, Grid& solution);

}  // namespace varnik
