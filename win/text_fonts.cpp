// text_fonts.cpp: GDI fonts from the layout's character heights.
#include "win/text_fonts.h"

#include "look/layout.h"
#include "win/dpi.h"

namespace varnik {

GdiObject<HFONT> makeTextFont(const std::wstring& family, int characterHeight, int dpi) {
  LOGFONTW font{};
  // A negative height asks for the em height, as the Qt face does: a positive one would ask for
  // the face's whole cell, and shrink the glyphs of faces with tall line spacing.
  font.lfHeight = -scaled(textEmPixels(characterHeight), dpi);
  font.lfWeight = kTextFontWeight;
  font.lfCharSet = DEFAULT_CHARSET;
  // Grey-scale, as the Qt face draws: every text pixel is a shade of the text's colour, never
  // the coloured fringe of sub-pixel rendering.
  font.lfQuality = ANTIALIASED_QUALITY;
  family.copy(font.lfFaceName, LF_FACESIZE - 1);
  return GdiObject<HFONT>(CreateFontIndirectW(&font));
}

}  // namespace varnik
