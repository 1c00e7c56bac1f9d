// message_box.h: the program's message boxes, with a seam so tests can answer them.
#pragma once

#include <functional>

#include "game/screen.h"

class QWidget;

namespace varnik {

// Shows a modal box owned by the window and returns when it is closed. A message without a
// title of its own shows "信息：".
void showMessageBox(QWidget* owner, const Message& message);

// What a window calls to show a message; tests put a recorder in its place.
using MessageBoxFunction = std::function<void(QWidget* owner, const Message& message)>;

}  // namespace varnik
