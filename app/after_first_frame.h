// after_first_frame.h: work that the first frame does not need, run once the window has
// painted it.
#pragma once

#include <QWidget>

#include <functional>

namespace varnik {

// Runs `work` once, from the event loop, after `window` (a top-level widget, shown or not yet)
// has been exposed and painted for the first time. Never runs if the window goes first.
void afterFirstFrame(QWidget* window, std::function<void()> work);

}  // namespace varnik
