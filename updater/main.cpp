// update: installs the release the game staged in tmp/, then starts the new version.
//
// The game starts it from the program folder, without arguments, and ends. The updater waits
// until the game is gone (VARNIK_UPDATE_FROM_PID names it), takes the update lock, finishes or
// undoes a swap an earlier run left half-done, installs the staged release only when the
// companion marked it complete and verified, and starts the new game. When that game does not
// show a window within 20 s, or exits first, the previous files go back and the previous game
// starts. Every run writes one line to update.log.
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "net/update_folder.h"
#include "updater/release_swap.h"
#include "updater/trial_start.h"
#include "updater/update_log.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kGamePidVariable = "VARNIK_UPDATE_FROM_PID";
constexpr auto kGameEndLimit = 30s;
constexpr auto kTrialLimit = 20s;

fs::path programFolder(const char* argv0) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return fs::absolute(argv0, error).parent_path();
}

fs::path gamePath(const fs::path& folder) {
  return folder / "varnik-sudoku";
}

// Whether the process is still running: an ended one whose parent has not collected it yet
// (a zombie) has ended too.
bool running(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno != EPERM) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t paren = line.rfind(')');
  return paren == std::string::npos || paren + 2 >= line.size() || line[paren + 2] != 'Z';
}

// Waits until the game that started us has ended; false when it is still there at the limit.
bool waitForGameEnd() {
  const char* text = std::getenv(kGamePidVariable);
  if (text == nullptr) return true;
  const std::string_view value(text);
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pid);
  if (error != std::errc{} || end != value.data() + value.size() || pid <= 1) return true;
  ::unsetenv(kGamePidVariable);
  const auto deadline = std::chrono::steady_clock::now() + kGameEndLimit;
  while (running(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

int refuse(const std::string& why, const fs::path& folder, bool startGame) {
  varnik::appendUpdateLog("refused: " + why);
  if (startGame) varnik::startDetached(gamePath(folder));
  return 1;
}

}  // namespace

int main(int, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  const fs::path folder = programFolder(argv[0]);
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
  if (std::string why = varnik::installRelease(folder, plan); !why.empty()) {
    const std::string undone = varnik::rollBackRelease(folder);
    varnik::appendUpdateLog("rolled back " + version + ": " + why +
                            (undone.empty() ? "" : "; undo failed: " + undone));
    varnik::startDetached(gamePath(folder));
    return 1;
  }
  const varnik::TrialResult trial = varnik::startAndWatch(gamePath(folder), kTrialLimit);
  if (trial.cameUp) {
    const std::string why = varnik::confirmRelease(folder);
    varnik::appendUpdateLog("installed " + version +
                            (why.empty() ? "" : " (cleanup: " + why + ")"));
    return 0;
  }
  const std::string undone = varnik::rollBackRelease(folder);
  varnik::appendUpdateLog("rolled back " + version + ": " + trial.reason +
                          (undone.empty() ? "" : "; undo failed: " + undone));
  varnik::startDetached(gamePath(folder));
  return 1;
}
