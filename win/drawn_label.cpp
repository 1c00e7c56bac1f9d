// drawn_label.cpp: a subclass of the static control that paints its text with paintControlText
// (off screen, reaching the screen in one copy).
#include "win/drawn_label.h"

#include <commctrl.h>

#include <string>

#include "win/gdiplus_text.h"

namespace varnik::win {
namespace {

constexpr UINT_PTR kSubclassId = 0x7678;  // any number, one per procedure

Colour colourOf(COLORREF c) {
  return rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TextPlace placeOf(LONG_PTR style) {
  if ((style & SS_CENTERIMAGE) == 0) return TextPlace::Wrapped;
  switch (style & SS_TYPEMASK) {
    case SS_RIGHT:
      return TextPlace::Right;
    case SS_CENTER:
      return TextPlace::Centre;
    default:
      return TextPlace::Left;
  }
}

void paint(HWND label, HDC dc) {
  RECT client{};
  GetClientRect(label, &client);
  // The parent's colours, as the control itself would ask for them.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(label));
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
  const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
  paintControlText(dc, client, font, text, colourOf(GetTextColor(dc)), colourOf(GetBkColor(dc)),
                   placeOf(GetWindowLongPtrW(label, GWL_STYLE)));
}

LRESULT CALLBACK labelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paintStruct{};
      HDC dc = BeginPaint(label, &paintStruct);
      paint(label, dc);
      EndPaint(label, &paintStruct);
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(label, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      // The static control would paint the new text straight away, in its own way.
      const LRESULT result = DefWindowProcW(label, message, wParam, lParam);
      InvalidateRect(label, nullptr, FALSE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(label, nullptr, FALSE);
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(label, &labelProc, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(label, message, wParam, lParam);
}

}  // namespace

void drawOwnText(HWND label) {
  SetWindowSubclass(label, &labelProc, kSubclassId, 0);
  InvalidateRect(label, nullptr, FALSE);
}

}  // namespace varnik::win
