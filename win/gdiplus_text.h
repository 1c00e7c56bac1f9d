// gdiplus_text.h: the controls' text (labels and button captions) drawn with GDI+, as the
// board's text is, so they look alike and reach their colour as the Qt face's text does (GDI's
// own anti-aliasing under Wine is markedly lighter).
#pragma once

#include <windows.h>

#include <gdiplus.h>

#include <string_view>

#include "core/colour.h"

namespace varnik::win {

// Draws `text` in one colour, as the graphics' text rendering hint says (the windows use
// grey-scale anti-aliasing with grid fitting). A layout box of no width and height is
// unbounded: the text starts at its corner.
void drawText(Gdiplus::Graphics& graphics, std::wstring_view text, const Gdiplus::Font& font,
              const Gdiplus::RectF& layout, const Gdiplus::StringFormat& format, Colour colour);

enum class TextPlace {
  Left,     // one line, vertically centred, from the left edge
  Right,    // one line, vertically centred, ending at the right edge
  Centre,   // one line, centred both ways
  Wrapped,  // from the top left, broken at line breaks and wrapped at the box's width
};

// Fills the box with the background, then draws `text` in it in the GDI font's face at its em
// height (see makeTextFont); composed off screen, it reaches `dc` in one copy. Lines break at
// "\n" (a "\r" before it is dropped).
void paintControlText(HDC dc, const RECT& box, HFONT font, std::wstring_view text, Colour colour,
                      Colour background, TextPlace place);

}  // namespace varnik::win
