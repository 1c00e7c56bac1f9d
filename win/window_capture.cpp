// window_capture.cpp: the window's pixels copied from its own device context, where every
// control has painted itself.
#include "win/window_capture.h"

namespace varnik {

win::Surface captureClient(HWND window) {
  RECT client{};
  if (GetClientRect(window, &client) == FALSE) return {};
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  win::Surface surface(client.right, client.bottom);
  if (!surface.valid()) return surface;
  // The window's device context reads back what every control painted (Wine's PrintWindow
  // leaves the child controls out).
  HDC dc = GetDC(window);
  BitBlt(surface.dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  return surface;
}

}  // namespace varnik
