// update: installs the release the game staged in tmp/, then starts the new version.
//
// The game starts it from the program folder, without arguments, and ends. The updater waits
// until the game is gone (VARNIK_UPDATE_FROM_PID names it), takes the update lock, finishes or
// undoes a swap an earlier run left half-done, installs the staged release only when the
// companion marked it complete and verified, and starts the new game. When that game does not
// show a window within 20 s, or exits first, the previous files go back and the previous game
// starts. Every run writes one line to update.log.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/process.h"
#include "platform/program_folder.h"
#include "platform/update_lock.h"
#include "update/release_swap.h"
#include "update/staging.h"
#include "updater/trial_start.h"
#include "updater/update_log.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kGameEndLimit = 30s;
constexpr auto kTrialLimit = 20s;

fs::path gamePath(const fs::path& folder) {
  return folder / "varnik-sudoku";
}

// Waits until the game that started us has ended; false when it is still there at the limit.
bool waitForGameEnd() {
  const std::optional<std::string> id = varnik::takeEnvironment(varnik::kUpdateFromPidVariable);
  if (!id) return true;
  return varnik::waitForEnd(*id, std::chrono::steady_clock::now() + kGameEndLimit);
}

int refuse(const std::string& why, const fs::path& folder, bool thenStartGame) {
  varnik::appendUpdateLog("refused: " + why);
  if (thenStartGame) varnik::startGame(gamePath(folder));
  return 1;
}

}  // namespace

int main(int, char** argv) {
  varnik::ignoreClosedPipes();
  const fs::path folder = varnik::programFolder(argv[0]);
  if (!waitForGameEnd()) return refuse("the game did not end", folder, false);
  const std::optional<varnik::UpdateLock> lock = varnik::UpdateLock::tryAcquire(folder);
  // The update that holds the lock starts a game itself.
  if (!lock) return refuse("another update of this program is running", folder, false);

  switch (varnik::recoverInterruptedUpdate(folder)) {
    case varnik::Recovery::Finished:
      varnik::appendUpdateLog("finished an interrupted update");
      break;
    case varnik::Recovery::Undone:
      varnik::appendUpdateLog("undid an interrupted update");
      break;
    case varnik::Recovery::Failed:
      return refuse("an interrupted update could not be finished or undone", folder, true);
    case varnik::Recovery::Nothing:
      break;
  }
  const std::optional<std::string> marker = varnik::readReleaseMarker(folder);
  if (!marker) return refuse("no complete, verified release is staged", folder, true);
  const std::string version = varnik::markerVersion(*marker);

  std::string error;
  const varnik::SwapPlan plan = varnik::planSwap(folder, version, error);
  if (!error.empty()) return refuse(version + ": " + error, folder, true);
  if (const varnik::Outcome why = varnik::installRelease(folder, plan)) {
    const varnik::Outcome undone = varnik::rollBackRelease(folder);
    varnik::appendUpdateLog("rolled back " + version + ": " + why->why +
                            (undone ? "; undo failed: " + undone->why : ""));
    varnik::startGame(gamePath(folder));
    return 1;
  }
  const varnik::TrialResult trial = varnik::startAndWatch(gamePath(folder), kTrialLimit);
  if (trial.cameUp) {
    const varnik::Outcome why = varnik::confirmRelease(folder);
    varnik::appendUpdateLog("installed " + version + (why ? " (cleanup: " + why->why + ")" : ""));
    return 0;
  }
  const varnik::Outcome undone = varnik::rollBackRelease(folder);
  varnik::appendUpdateLog("rolled back " + version + ": " + trial.reason +
                          (undone ? "; undo failed: " + undone->why : ""));
  varnik::startGame(gamePath(folder));
  return 1;
}
