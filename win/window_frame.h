// window_frame.h: the borderless frame of the program's windows. The whole window is client
// area painted by the program; every bare spot of it drags the window like a caption, a right
// click there opens the system menu, and the desktop window manager keeps its shadow.
#pragma once

#include <windows.h>

namespace varnik {

// Frames the window (by subclassing it) so that its outer size becomes the client size it had.
// False when the window does not exist or cannot be subclassed; it then keeps its own frame.
bool installFrame(HWND window);

}  // namespace varnik
