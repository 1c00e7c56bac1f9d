// trial_start.h: starting the game from the updater, watching whether it comes up.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace varnik {

struct TrialResult {
  bool cameUp = false;
  std::string reason;  // why not, for the log
};

// Starts the game (no arguments, in its folder) with the started signal's pipe and waits until
// it reports its first window, exits, or `limit` passes; a game that neither came up nor ended
// by then is killed. A game that came up keeps running on its own.
TrialResult startAndWatch(const std::filesystem::path& game, std::chrono::milliseconds limit);

// Starts the game and leaves it to run; false when it could not be started.
bool startGame(const std::filesystem::path& game);

}  // namespace varnik
