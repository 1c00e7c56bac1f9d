// trial_start.cpp: the game started with the started signal, watched until it speaks or ends.
#include "updater/trial_start.h"

#include "platform/process.h"

namespace varnik {
namespace {

using namespace std::chrono_literals;

// A game that neither came up nor ended is asked to end, then killed after this.
constexpr auto kStopGrace = 2000ms;

ProcessStart gameStart(const std::filesystem::path& game, bool startedSignal) {
  ProcessStart how;
  how.program = game;
  how.folder = game.parent_path();
  how.startedSignal = startedSignal;
  return how;
}

}  // namespace

TrialResult startAndWatch(const std::filesystem::path& game, std::chrono::milliseconds limit) {
  std::optional<Process> process = Process::start(gameStart(game, true));
  if (!process) return {false, "the new version could not be started"};
  const Process::Watch watch = process->watchStarted(std::chrono::steady_clock::now() + limit);
  if (watch.started) return {true, {}};
  if (watch.ended) return {false, watch.endText + " before its window showed"};
  process->stop(kStopGrace, true);
  return {false, "no window within " + std::to_string(limit.count() / 1000) + " s"};
}

bool startGame(const std::filesystem::path& game) {
  return startDetached(gameStart(game, false));
}

}  // namespace varnik
