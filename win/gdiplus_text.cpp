// gdiplus_text.cpp: the one text path of the Win32 face.
#include "win/gdiplus_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>

#include "win/scene_painter.h"

namespace varnik::win {

namespace {

std::uint32_t dibPixel(int red, int green, int blue) {
  return 0xFF000000u | static_cast<std::uint32_t>(red) << 16 |
         static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue);
}

// The layout's own face is hinted for small sizes; its stand-ins (Noto Sans CJK, as Wine finds
// it) reach GDI+ unhinted, and their small text stays grey where the Qt face's rasteriser, which
// hints them, fills whole pixels.
bool isStandIn(HFONT font) {
  LOGFONTW face{};
  if (GetObjectW(font, sizeof face, &face) == 0) return false;
  return std::wcscmp(face.lfFaceName, L"\u5FAE\u8F6F\u96C5\u9ED1") != 0 &&
         _wcsicmp(face.lfFaceName, L"Microsoft YaHei") != 0;
}

// Strengthens drawn text of one colour on one background: each pixel's coverage (read off the
// channel the two colours differ most in) is raised by 1.3 and blended in a gamma of 1.8. Fitted
// to the Qt face's text: the ink and the pixels of full colour come within a fifth of its
// figures at every size the windows use (tests/win/text_ink_test.cpp).
void strengthen(Surface& surface, Colour colour, Colour background) {
  constexpr double kGain = 1.3;
  constexpr double kGamma = 1.8;
  const std::array<int, 3> text{redOf(colour), greenOf(colour), blueOf(colour)};
  const std::array<int, 3> back{redOf(background), greenOf(background), blueOf(background)};
  std::size_t most = 0;
  for (std::size_t c = 1; c < 3; ++c) {
    if (std::abs(text[c] - back[c]) > std::abs(text[most] - back[most])) most = c;
  }
  if (text[most] == back[most]) return;
  const auto linear = [&](int value) { return std::pow(value / 255.0, kGamma); };
  // What each value of that channel becomes.
  std::array<std::uint32_t, 256> shade{};
  for (int v = 0; v < 256; ++v) {
    const double drawn =
        std::clamp(static_cast<double>(v - back[most]) / (text[most] - back[most]), 0.0, 1.0);
    const double cover = std::min(1.0, drawn * kGain);
    std::array<int, 3> out{};
    for (std::size_t c = 0; c < 3; ++c) {
      const double mixed = linear(back[c]) * (1 - cover) + linear(text[c]) * cover;
      out[c] = static_cast<int>(std::lround(std::pow(mixed, 1 / kGamma) * 255));
    }
    shade[static_cast<std::size_t>(v)] = dibPixel(out[0], out[1], out[2]);
  }
  const std::uint32_t plain = dibPixel(back[0], back[1], back[2]);
  const int shift = 16 - 8 * static_cast<int>(most);  // 0xAARRGGBB
  std::uint32_t* const end =
      surface.bits() + static_cast<std::size_t>(surface.width()) * surface.height();
  for (std::uint32_t* p = surface.bits(); p != end; ++p) {
    if (*p != plain) *p = shade[(*p >> shift) & 0xFF];
  }
}

}  // namespace

void drawText(Gdiplus::Graphics& graphics, std::wstring_view text, const Gdiplus::Font& font,
              const Gdiplus::RectF& layout, const Gdiplus::StringFormat& format, Colour colour) {
  const Gdiplus::SolidBrush brush(Gdiplus::Color(255, static_cast<BYTE>(redOf(colour)),
                                                 static_cast<BYTE>(greenOf(colour)),
                                                 static_cast<BYTE>(blueOf(colour))));
  graphics.DrawString(text.data(), static_cast<INT>(text.size()), &font, layout, &format, &brush);
}

void paintControlText(HDC dc, const RECT& box, HFONT font, std::wstring_view text, Colour colour,
                      Colour background, TextPlace place) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  // Drawn on a bitmap of GDI+'s own, as the board is, and copied to the screen in one piece.
  Surface surface(width, height);
  if (!surface.valid()) return;
  std::fill(surface.bits(), surface.bits() + static_cast<std::size_t>(width) * height,
            dibPixel(redOf(background), greenOf(background), blueOf(background)));
  std::wstring lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    lines += text[i];
  }
  if (!lines.empty() && font != nullptr) {
    {
      Gdiplus::Bitmap target(width, height, width * 4, PixelFormat32bppRGB,
                             reinterpret_cast<BYTE*>(surface.bits()));
      Gdiplus::Graphics graphics(&target);
      graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
      const Gdiplus::Font drawn(surface.dc(), font);
      // Typographic: no padding, so the text starts at the box's edge as a static control's.
      // A line a little taller than its box is still drawn (the version's, at 150 %), as a
      // static control draws it.
      Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
      const INT flags = format.GetFormatFlags() & ~Gdiplus::StringFormatFlagsLineLimit;
      if (place == TextPlace::Wrapped) {
        format.SetFormatFlags(flags & ~Gdiplus::StringFormatFlagsNoWrap);
      } else {
        format.SetFormatFlags(flags | Gdiplus::StringFormatFlagsNoWrap);
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        format.SetAlignment(place == TextPlace::Left    ? Gdiplus::StringAlignmentNear
                            : place == TextPlace::Right ? Gdiplus::StringAlignmentFar
                                                        : Gdiplus::StringAlignmentCenter);
      }
      // The face comes from GDI+'s own list of families (installedFontFamily), so GDI+ takes it.
      if (drawn.IsAvailable() != FALSE) {
        const Gdiplus::RectF layout(0, 0, static_cast<Gdiplus::REAL>(width),
                                    static_cast<Gdiplus::REAL>(height));
        drawText(graphics, lines, drawn, layout, format, colour);
      }
      graphics.Flush(Gdiplus::FlushIntentionSync);
    }
    if (isStandIn(font)) strengthen(surface, colour, background);
  }
  BitBlt(dc, box.left, box.top, width, height, surface.dc(), 0, 0, SRCCOPY);
}

}  // namespace varnik::win
