// window_capture.h: a picture of a window's client area with its controls, as shown.
#pragma once

#include <windows.h>

#include "win/scene_painter.h"

namespace varnik {

// Paints what is pending first and nothing more, so the picture is what the screen shows; an
// empty surface when the window is not there.
win::Surface captureClient(HWND window);

}  // namespace varnik
