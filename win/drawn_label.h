// drawn_label.h: static controls whose text the program draws itself, with the GDI+ text path
// of the board (win/gdiplus_text.h): the system's static text is anti-aliased too lightly under
// Wine to reach its colour.
#pragma once

#include <windows.h>

namespace varnik::win {

// From now on the static control paints its window text itself, in its font (WM_SETFONT) and
// the colours its parent gives at WM_CTLCOLORSTATIC (the text colour and the background
// colour set on the device context). SS_RIGHT puts it against the right edge; SS_CENTERIMAGE
// makes it one line, vertically centred; without it lines wrap from the top left. Everything
// else (its window text, SS_NOTIFY's clicks) stays the control's own.
void drawOwnText(HWND label);

}  // namespace varnik::win
