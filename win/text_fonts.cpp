// text_fonts.cpp: GDI fonts from the layout's character heights.
#include "win/text_fonts.h"

#include "look/layout.h"
#include "win/dpi.h"

namespace varnik {

GdiObject<HFONT> makeTextFont(const std::wstring& family, int characterHeight, int dpi) {
  LOGFONTW font{};
  // A positive height asks for the line's height, as the layout counts it.
  font.lfHeight = scaled(characterHeight, dpi);
  font.lfWeight = kTextFontWeight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  family.copy(font.lfFaceName, LF_FACESIZE - 1);
  return GdiObject<HFONT>(CreateFontIndirectW(&font));
}

}  // namespace varnik
