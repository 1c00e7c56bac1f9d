// start_game.h: the launcher's own process handling besides the trial run: where it lives and
// how the game takes its place.
#pragma once

#include <filesystem>

namespace varnik {

// The folder of the launcher's own file.
std::filesystem::path launcherFolder(const char* argv0);

// Removes the variable from the environment the game will see.
void forgetVariable(const char* name);

// Runs the game with the launcher's own arguments in its place and never returns. POSIX
// replaces the launcher by the game (exec); Windows has no exec, so the launcher starts the
// game with the same command line, waits for it and ends with its exit status.
[[noreturn]] void becomeGame(const std::filesystem::path& game, int argc, char** argv);

}  // namespace varnik
