// trial_run.h: running a version on trial: the game is started as a child with the write end
// of a pipe named by VARNIK_UPDATE_STARTED_FD, and once it writes its byte (its first window is
// up) `confirmed` runs. The launcher stays the game's parent until it ends, passing on the
// signals that would end it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace varnik {

struct TrialRun {
  int status = 127;  // the game's exit status (128 + the signal that ended it); 127: not started
  bool confirmed = false;
};

TrialRun runOnTrial(const std::filesystem::path& game, const std::vector<std::string>& arguments,
                    const std::function<void()>& confirmed);

}  // namespace varnik
