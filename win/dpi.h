// dpi.h: per-monitor DPI awareness and scaling of the layout's pixels.
#pragma once

#include <windows.h>

namespace varnik {

inline constexpr int kBaseDpi = 96;

// Per-monitor (v2 where the system has it, v1 or system-wide before); must run before the first
// window is made.
void enableDpiAwareness();

// The DPI of the monitor the window is on (96 where the system cannot say).
int windowDpi(HWND window);

// A layout length in pixels at 96 DPI, at the given DPI.
inline int scaled(int pixels, int dpi) {
  return MulDiv(pixels, dpi, kBaseDpi);
}

}  // namespace varnik
