// version_trial.cpp: posix_spawn, pipes and process groups for the updater.
#include "updater/version_trial.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "update/release_layout.h"
#include "updater/started_signal.h"

extern char** environ;

namespace varnik {
namespace {

using Clock = std::chrono::steady_clock;

// Starts program (no arguments but `argument` when given) in its folder with the process
// environment plus `extra`; stdout goes to `outFd` when it is not negative.
pid_t spawn(const std::filesystem::path& program, const std::string& argument,
            std::vector<std::string> extra, int outFd, bool ownGroup) {
  std::string path = program.string();
  std::string arg = argument;
  std::vector<char*> argv{path.data()};
  if (!arg.empty()) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  for (std::string& e : extra) env.push_back(e.data());
  env.push_back(nullptr);
  const std::string folder = program.parent_path().string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (ownGroup) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  pid_t pid = -1;
  const int failed =
      ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), env.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

int millisecondsUntil(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 100));
}

std::string exitText(int status) {
  if (WIFEXITED(status)) return "it exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "it was ended by signal " + std::to_string(WTERMSIG(status));
  return "it ended";
}

}  // namespace

std::optional<std::string> reportedVersion(const std::filesystem::path& game,
                                           std::chrono::milliseconds limit) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = spawn(game, "--version", {}, fds[1], false);
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return std::nullopt;
  }
  const auto deadline = Clock::now() + limit;
  std::string out;
  char buffer[256];
  while (out.size() < 1024 && Clock::now() < deadline) {
    pollfd ready{fds[0], POLLIN, 0};
    if (::poll(&ready, 1, millisecondsUntil(deadline)) <= 0) continue;
    const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return std::nullopt;
    }
    ::usleep(2000);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  const std::string prefix = std::string(kGameName) + " ";
  if (!out.starts_with(prefix) || !out.ends_with('\n')) return std::nullopt;
  const std::string version = out.substr(prefix.size(), out.size() - prefix.size() - 1);
  if (!isVersionName(version)) return std::nullopt;
  return version;
}

TrialOutcome watchLauncher(const std::filesystem::path& launcher, std::chrono::milliseconds limit) {
  int fds[2];
  if (::pipe(fds) != 0) return {false, "no pipe for the started signal"};
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const pid_t pid = spawn(launcher, {},
                          {std::string(kStartedFdVariable) + "=" + std::to_string(fds[1]),
                           std::string(kLockHeldVariable) + "=1"},
                          -1, true);
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return {false, "the launcher could not be started"};
  }
  const auto deadline = Clock::now() + limit;
  bool open = true;
  std::string reason;
  while (Clock::now() < deadline) {
    if (open) {
      pollfd ready{fds[0], POLLIN, 0};
      const int n = ::poll(&ready, 1, millisecondsUntil(deadline));
      if (n > 0) {
        char byte = 0;
        const ssize_t got = ::read(fds[0], &byte, 1);
        if (got == 1) {
          ::close(fds[0]);
          return {true, {}};
        }
        if (got == 0) open = false;  // gone without a word: only its end tells now
      }
    } else {
      ::usleep(20000);
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      reason = exitText(status) + " before its window showed";
      break;
    }
  }
  ::close(fds[0]);
  if (reason.empty()) reason = "no window within " + std::to_string(limit.count() / 1000) + " s";
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return {false, reason};
}

bool startProgram(const std::filesystem::path& program) {
  return spawn(program, {}, {}, -1, true) > 0;
}

}  // namespace varnik
