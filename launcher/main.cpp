// varnik-sudoku, the launcher of a portable folder: the one program at the folder's top. It
// reads which version is current, keeps the start counter in launch-state and starts
// versions/<version>/varnik-sudoku with its own arguments, passing the exit status back, so
// `./varnik-sudoku --version` answers for the current version. Plain C++ over the system's
// process calls (start_game.h, trial_run.h): no window library, no network, nothing a new
// release could break.
//
// A version on trial is started once as a child, watched for its first window; its
// confirmation is recorded in launch-state before the updater (VARNIK_UPDATE_STARTED_FD, when
// one watches) hears of it, and only then is the launcher replaced by the version's own. A
// second start without a confirmation marks the version failed and goes back to the previous
// one. Any other start replaces the launcher by the game (exec; on Windows the game is started
// and waited for): it costs two small reads.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/release_copy.h"
#include "launcher/start_game.h"
#include "launcher/trial_run.h"
#include "platform/started_signal.h"
#include "platform/update_lock.h"
#include "update/kill_point.h"
#include "update/launch_state.h"
#include "update/release_layout.h"
#include "update/update_log.h"
#include "update/version_folders.h"

namespace {

namespace fs = std::filesystem;

// Set by the updater for the launcher it starts: the updater holds the folder's lock for it.
constexpr const char* kLockHeldVariable = "VARNIK_UPDATE_LOCK_HELD";

void recordConfirmation(const fs::path& root, const std::string& version, bool lockHeld) {
  // Taken when free; a confirmation is worth writing even while another update runs.
  const std::optional<varnik::UpdateLock> lock =
      lockHeld ? std::nullopt : varnik::UpdateLock::tryAcquire(root);
  const varnik::LaunchState state = varnik::readLaunchState(root);
  if (std::string why = varnik::writeLaunchState(root, varnik::confirmedState(state, version));
      !why.empty()) {
    std::fprintf(stderr, "varnik-sudoku: %s\n", why.c_str());
    return;
  }
  // A folder moved from the flat layout keeps its old files as second names until now.
  if (!state.previous.empty()) varnik::dropFlatLeftovers(root, state.previous);
  varnik::killPoint("launcher-confirmed");
  if (std::string why = varnik::installLauncher(root, version); !why.empty()) {
    std::fprintf(stderr, "varnik-sudoku: the launcher stays as it is: %s\n", why.c_str());
  }
}

// The trial version ended before its window came up: it is given up and the previous version
// becomes current again; the caller starts that one in the same start.
std::string giveUp(const fs::path& root, const std::string& version, int status) {
  const std::optional<varnik::UpdateLock> lock = varnik::UpdateLock::tryAcquire(root);
  const varnik::LaunchState state = varnik::failedState(varnik::readLaunchState(root), version);
  if (!varnik::writeLaunchState(root, state).empty()) return {};
  const varnik::LaunchDecision next =
      varnik::decideLaunch(version, state, varnik::installedVersions(root), false);
  if (next.version.empty() || next.version == version) return {};
  if (!varnik::switchCurrent(root, next.version).empty()) return {};
  varnik::appendUpdateLog("rolled back " + version + ": it exited with status " +
                          std::to_string(status) + " before its window showed");
  return next.version;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken first, so that the game never inherits the updater's pipe.
  const bool watched = std::getenv(varnik::kStartedFdVariable) != nullptr;
  varnik::StartedSignal watcher = varnik::StartedSignal::fromEnvironment();
  const bool lockHeld = std::getenv(kLockHeldVariable) != nullptr;
  varnik::forgetVariable(kLockHeldVariable);
  const fs::path root = varnik::launcherFolder(argv[0]);
  const std::vector<std::string> arguments(argv + 1, argv + argc);

  const std::optional<std::string> current = varnik::readCurrent(root);
  const varnik::LaunchState state = varnik::readLaunchState(root);
  const std::vector<std::string> installed = varnik::installedVersions(root);
  // Only a plain start counts: --version and --help never show a window.
  varnik::LaunchDecision decision =
      varnik::decideLaunch(current, state, installed, arguments.empty());
  if (decision.writeState || decision.switchBack) {
    const std::optional<varnik::UpdateLock> lock =
        lockHeld ? std::nullopt : varnik::UpdateLock::tryAcquire(root);
    if (lockHeld || lock) {
      if (decision.writeState) {
        if (std::string why = varnik::writeLaunchState(root, decision.state); !why.empty()) {
          std::fprintf(stderr, "varnik-sudoku: %s\n", why.c_str());
        }
      }
      if (!decision.gaveUp.empty()) {
        varnik::appendUpdateLog("rolled back " + decision.gaveUp +
                                ": it did not show its window at its first start");
      }
      if (decision.switchBack) varnik::switchCurrent(root, decision.version);
    } else {
      // An update holds the folder: run what is there and count nothing.
      decision = varnik::decideLaunch(current, state, installed, false);
    }
  }
  if (decision.version.empty()) {
    std::fprintf(stderr, "varnik-sudoku: no version of the game is installed in %s\n",
                 varnik::versionsFolder(root).string().c_str());
    return 127;
  }
  const fs::path game = varnik::versionFolder(root, decision.version) / varnik::kGameName;
  if (!decision.trial) {
    varnik::completeRelease(root, decision.version, lockHeld);
    varnik::becomeGame(game, argc, argv);
  }
  varnik::killPoint("launcher-counted");
  const varnik::TrialRun run = varnik::runOnTrial(game, arguments, [&] {
    recordConfirmation(root, decision.version, lockHeld);
    watcher.send();
  });
  // An updater that watches goes back itself; alone, the launcher does, and starts the
  // previous version at once so this start still shows a game.
  if (run.confirmed || watched) return run.status;
  const std::string previous = giveUp(root, decision.version, run.status);
  if (previous.empty()) return run.status;
  varnik::becomeGame(varnik::versionFolder(root, previous) / varnik::kGameName, argc, argv);
}
