// dpi.h: per-monitor DPI awareness and scaling of the layout's pixels.
#pragma once

#include <windows.h>

#include "look/board_scene.h"

namespace varnik {

inline constexpr int kBaseDpi = 96;

// Per-monitor (v2 where the system has it, v1 or system-wide before); must run before the first
// window is made.
void enableDpiAwareness();

// The DPI of the monitor the window is on (96 where the system cannot say).
int windowDpi(HWND window);

// A monitor's work area (the screen less the task bar) and its DPI.
struct MonitorArea {
  RECT work{};
  int dpi = kBaseDpi;
};

// The monitor a new window opens on: the one under the mouse pointer, where the player started
// the program from. Its DPI is the system's where the system has none per monitor.
MonitorArea monitorForNewWindow();

// A layout length in pixels at 96 DPI, at the given DPI.
inline int scaled(int pixels, int dpi) {
  return MulDiv(pixels, dpi, kBaseDpi);
}

// A layout rectangle at the given DPI.
inline RECT scaledRect(const Rect& rect, int dpi) {
  const int left = scaled(rect.x, dpi);
  const int top = scaled(rect.y, dpi);
  return {left, top, left + scaled(rect.width, dpi), top + scaled(rect.height, dpi)};
}

// Puts a control at a rectangle of its parent.
inline void moveTo(HWND control, const RECT& rect) {
  MoveWindow(control, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

}  // namespace varnik
