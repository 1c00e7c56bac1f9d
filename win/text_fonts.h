// text_fonts.h: the font of the windows' texts.
#pragma once

#include <windows.h>

#include <string>

#include "win/gdi_handle.h"

namespace varnik {

// The text face (an installed family, win::installedFontFamily) at normal weight for a
// character height (as the layout gives it) in pixels at 96 DPI: its em height
// (textEmPixels), scaled to the DPI.
GdiObject<HFONT> makeTextFont(const std::wstring& family, int characterHeight, int dpi);

}  // namespace varnik
