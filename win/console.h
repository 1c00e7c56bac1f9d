// console.h: what a window program says on stdout or stderr.
#pragma once

#include <string>

namespace varnik {

// Writes the text to the program's redirected output, or to the console it was started from;
// nothing when there is neither. `error` picks stderr. Written at once (no C library buffer),
// so a line is out before a modal box that follows it.
void writeToConsole(const std::string& text, bool error);

}  // namespace varnik
