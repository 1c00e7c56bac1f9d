// skinned_button.cpp: painting off screen and reaching the screen in one copy, so the button
// never flickers.
#include "win/skinned_button.h"

#include <windowsx.h>

#include <gdiplus.h>

#include "look/layout.h"
#include "win/gdi_handle.h"
#include "win/gdiplus_text.h"

namespace varnik {
namespace {

constexpr wchar_t kClassName[] = L"VarnikButton";

void registerClass() {
  WNDCLASSEXW type{};
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &type) != FALSE) return;
  type.cbSize = sizeof type;
  type.lpfnWndProc = DefWindowProcW;  // replaced per window once its object is attached
  type.hInstance = GetModuleHandleW(nullptr);
  type.hCursor = LoadCursorW(nullptr, IDC_HAND);
  type.lpszClassName = kClassName;
  RegisterClassExW(&type);
}

}  // namespace

SkinnedButton::SkinnedButton(HWND parent, int id, const RECT& rect)
    : m_id(id),
      m_normal{kWhite, kCommandBlue},
      m_hover{kWhite, kCommandHover},
      m_pressed{kWhite, kCommandHover} {
  registerClass();
  m_window = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinnedButton::windowProc));
}

SkinnedButton::~SkinnedButton() {
  if (IsWindow(m_window) != FALSE) {
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
  }
}

void SkinnedButton::setColours(const ButtonColours& normal, const ButtonColours& hover,
                               const ButtonColours& pressed) {
  m_normal = normal;
  m_hover = hover;
  m_pressed = pressed;
  redraw();
}

void SkinnedButton::setNormalColours(const ButtonColours& normal) {
  m_normal = normal;
  redraw();
}

void SkinnedButton::setCaption(const std::wstring& caption) {
  m_caption = caption;
  SetWindowTextW(m_window, caption.c_str());
  redraw();
}

void SkinnedButton::setFont(HFONT font) {
  m_font = font;
  redraw();
}

void SkinnedButton::setImages(Gdiplus::Image* normal, Gdiplus::Image* hover) {
  m_normalImage = normal;
  m_hoverImage = hover != nullptr ? hover : normal;
  redraw();
}

void SkinnedButton::roundCorners(int radius) {
  if (radius <= 0) {
    SetWindowRgn(m_window, nullptr, TRUE);
    return;
  }
  RECT client{};
  GetClientRect(m_window, &client);
  // The window owns the region from here on.
  SetWindowRgn(m_window, CreateRoundRectRgn(0, 0, client.right, client.bottom, radius, radius),
               TRUE);
}

const ButtonColours& SkinnedButton::currentColours() const {
  if (m_down && m_hovered) return m_pressed;
  if (m_hovered) return m_hover;
  return m_normal;
}

void SkinnedButton::redraw() {
  InvalidateRect(m_window, nullptr, FALSE);
}

void SkinnedButton::paint(HDC target) {
  RECT client{};
  GetClientRect(m_window, &client);
  HDC memory = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  const ButtonColours& colours = currentColours();
  HBRUSH background = CreateSolidBrush(colorRef(colours.background));
  ::FillRect(memory, &client, background);
  DeleteObject(background);
  Gdiplus::Image* image = (m_hovered && !m_down) ? m_hoverImage : m_normalImage;
  if (image != nullptr) {
    // The image's own alpha over the painted colour.
    Gdiplus::Graphics graphics(memory);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    const int side = std::min<int>(client.right, client.bottom);
    graphics.DrawImage(image, (client.right - side) / 2, (client.bottom - side) / 2, side, side);
  } else {
    win::paintControlText(memory, client, m_font, m_caption, colours.text, colours.background,
                          win::TextPlace::Centre);
  }
  BitBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

LRESULT CALLBACK SkinnedButton::windowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  auto* button = reinterpret_cast<SkinnedButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (button == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return button->handle(message, wParam, lParam);
}

LRESULT SkinnedButton::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paintStruct{};
      HDC dc = BeginPaint(m_window, &paintStruct);
      paint(dc);
      EndPaint(m_window, &paintStruct);
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      if (!m_hovered) {
        m_hovered = true;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_window, 0};
        TrackMouseEvent(&track);
        redraw();
      }
      return 0;
    case WM_MOUSELEAVE:
      m_hovered = false;
      redraw();
      return 0;
    case WM_LBUTTONDOWN:
      m_down = true;
      m_hovered = true;
      SetCapture(m_window);
      redraw();
      return 0;
    case WM_LBUTTONUP: {
      if (!m_down) return 0;
      m_down = false;
      ReleaseCapture();
      RECT client{};
      GetClientRect(m_window, &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      m_hovered = PtInRect(&client, at) != FALSE;
      redraw();
      if (m_hovered) {
        SendMessageW(GetParent(m_window), WM_COMMAND, MAKEWPARAM(m_id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(m_window));
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      m_down = false;
      redraw();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(m_window, message, wParam, lParam);
}

}  // namespace varnik
