// start_up.h: the program's entry: fonts, identity, the first window, the event loop.
#pragma once

namespace varnik {

// Runs the program and returns its exit status when its last window has closed.
int startUp(int argc, char** argv);

}  // namespace varnik
