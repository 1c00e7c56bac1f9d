// window_frame.cpp: the frame's window procedure, the windows' class and their backdrop.
#include "win/window_frame.h"

#include <commctrl.h>
#include <dwmapi.h>
#include <gdiplus.h>
#include <uxtheme.h>

#include "win/dpi.h"

namespace varnik {
namespace {

constexpr UINT_PTR kFrameId = 0x56524D;  // any number that names this subclass
// The window manager's corner preference (Windows 11); older systems refuse it silently.
constexpr DWORD kCornerPreference = 33;

bool isBorder(LRESULT hit) {
  return hit == HTNOWHERE || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT);
}

// The system menu at the cursor; its commands act as the menu of a captioned window would.
void openSystemMenu(HWND window) {
  POINT cursor{};
  GetCursorPos(&cursor);
  HMENU menu = GetSystemMenu(window, FALSE);
  if (menu == nullptr) return;
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const bool minimised = (style & WS_MINIMIZE) != 0;
  EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | (minimised ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | (minimised ? MF_GRAYED : MF_ENABLED));
  EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
  const UINT command =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_VERPOSANIMATION,
                                       cursor.x, cursor.y, 0, window, nullptr));
  switch (command) {
    case 0:
      break;
    case SC_MINIMIZE:
      CloseWindow(window);  // minimises
      break;
    case SC_CLOSE:
      PostMessageW(window, WM_CLOSE, 0, 0);
      break;
    default:
      PostMessageW(window, WM_SYSCOMMAND, command, 0);
      break;
  }
}

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
  switch (message) {
    case WM_NCCALCSIZE:
      // The proposed window rectangle stays the client rectangle: no caption, no borders.
      if (wParam != 0) return 0;
      break;
    case WM_NCHITTEST: {
      const LRESULT hit = DefSubclassProc(window, message, wParam, lParam);
      return isBorder(hit) ? hit : HTCAPTION;
    }
    case WM_NCRBUTTONUP:
      if (wParam == HTCAPTION) {
        openSystemMenu(window);
        return 0;
      }
      break;
    case WM_SIZE: {
      // A one-pixel sheet of glass keeps the window manager's shadow.
      const MARGINS margins{1, 1, 1, 1};
      DwmExtendFrameIntoClientArea(window, &margins);
      break;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, frameProc, kFrameId);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

bool installFrame(HWND window) {
  if (IsWindow(window) == FALSE) return false;
  RECT client{};
  GetClientRect(window, &client);
  if (SetWindowSubclass(window, frameProc, kFrameId, 0) == FALSE) return false;
  SetWindowTheme(window, L"LightMode_Explorer", nullptr);
  // A caption style gives the window its system menu and its minimise command; the frame
  // procedure draws no caption.
  LONG style = GetWindowLongW(window, GWL_STYLE);
  style = (style | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX) & ~WS_MAXIMIZEBOX;
  SetWindowLongW(window, GWL_STYLE, style);
  const DWORD defaultCorners = 0;
  DwmSetWindowAttribute(window, kCornerPreference, &defaultCorners, sizeof defaultCorners);
  RECT outer{};
  GetWindowRect(window, &outer);
  // Recomputes the frame: the outer size becomes the former client size.
  SetWindowPos(window, nullptr, outer.left, outer.top, client.right - client.left,
               client.bottom - client.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

void registerWindowClass(const wchar_t* name, WNDPROC procedure, HCURSOR cursor) {
  WNDCLASSEXW type{};
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (GetClassInfoExW(instance, name, &type) != FALSE) return;
  type.cbSize = sizeof type;
  type.lpfnWndProc = procedure;
  type.hInstance = instance;
  type.hCursor = cursor;
  type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  type.lpszClassName = name;
  RegisterClassExW(&type);
}

void paintBackdrop(HDC dc, HWND window, int dpi, const Rect& titleBar, const Rect& iconRect,
                   HBRUSH white, HBRUSH titleBrush, Gdiplus::Bitmap* icon) {
  RECT client{};
  GetClientRect(window, &client);
  ::FillRect(dc, &client, white);
  RECT bar = scaledRect(titleBar, dpi);
  bar.left = 0;
  bar.right = client.right;
  ::FillRect(dc, &bar, titleBrush);
  if (icon == nullptr) return;
  const RECT at = scaledRect(iconRect, dpi);
  Gdiplus::Graphics graphics(dc);
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  graphics.DrawImage(icon, static_cast<INT>(at.left), static_cast<INT>(at.top),
                     static_cast<INT>(at.right - at.left), static_cast<INT>(at.bottom - at.top));
}

}  // namespace varnik
