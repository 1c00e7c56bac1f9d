// window_frame.h: the borderless frame of the program's windows. The whole window is client
// area painted by the program; every bare spot of it drags the window like a caption, a right
// click there opens the system menu, and the desktop window manager keeps its shadow.
#pragma once

#include <windows.h>

#include "look/board_scene.h"

namespace Gdiplus {
class Bitmap;
}

namespace varnik {

// Registers a window class of the program's once (its icon is resource 1 of the executable).
void registerWindowClass(const wchar_t* name, WNDPROC procedure, HCURSOR cursor);

// What a framed window shows behind its controls: the white backdrop, the title bar (the
// layout's rectangle, across the window's width) and the application icon with its own alpha
// over it. `icon` may be null.
void paintBackdrop(HDC dc, HWND window, int dpi, const Rect& titleBar, const Rect& iconRect,
                   HBRUSH white, HBRUSH titleBrush, Gdiplus::Bitmap* icon);

// Frames the window (by subclassing it) so that its outer size becomes the client size it had.
// False when the window does not exist or cannot be subclassed; it then keeps its own frame.
bool installFrame(HWND window);

}  // namespace varnik
