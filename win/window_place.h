// window_place.h: where a window of the program opens: centred on its monitor's work area, and
// never exactly over another copy of the game.
#pragma once

#include <windows.h>

#include <vector>

namespace varnik {

// The top left corner of a window of `size` in the work area: centred, or, while a window in
// `taken` already has its corner there, `step` pixels further right and down, the way Windows
// cascades windows (back to the work area's top left corner when the window would leave it).
// Each copy of the game is a game of its own, so a second one shows beside the first, which
// keeps its title bar in view, rather than hiding it or being hidden.
POINT openingCorner(SIZE size, const RECT& work, int step, const std::vector<POINT>& taken);

// The top left corners of the visible top-level windows of this class, in every process.
std::vector<POINT> windowCorners(const wchar_t* className);

}  // namespace varnik
