// trial_run.h: running a version on trial: the game is started as a child with the write end
// of a pipe named by VARNIK_UPDATE_STARTED_FD, and once it writes its byte (its first window is
// up) `confirmed` runs. The launcher stays the game's parent until it ends, passing on the
// signals that would end it. A game that neither shows its window nor ends within the limit is
// ended by the launcher: a start that hangs before its window never holds a start for good.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace varnik {

struct TrialRun {
  int status = 127;  // the game's exit status (128 + the signal that ended it); 127: not started
  bool confirmed = false;
  bool timedOut = false;  // no window within the limit: the launcher ended the game
};

TrialRun runOnTrial(const std::filesystem::path& game, const std::vector<std::string>& arguments,
                    std::chrono::milliseconds limit, const std::function<void()>& confirmed);

}  // namespace varnik
