// trial_start.cpp: posix_spawn of the game with a pipe it reports on.
#include "updater/trial_start.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "updater/started_signal.h"

extern char** environ;

namespace varnik {
namespace {

// The environment of this process, with `extra` ("NAME=value") added when not empty.
std::vector<char*> environment(std::string& extra) {
  std::vector<char*> out;
  for (char** e = environ; *e != nullptr; ++e) out.push_back(*e);
  if (!extra.empty()) out.push_back(extra.data());
  out.push_back(nullptr);
  return out;
}

pid_t spawn(const std::filesystem::path& game, std::string extraEnvironment) {
  const std::string program = game.string();
  const std::string folder = game.parent_path().string();
  std::array<char*, 2> argv{const_cast<char*>(program.c_str()), nullptr};
  std::vector<char*> env = environment(extraEnvironment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  const int failed =
      ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

std::string exitText(int status) {
  if (WIFEXITED(status)) return "it exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "it was ended by signal " + std::to_string(WTERMSIG(status));
  return "it ended";
}

void stop(pid_t pid) {
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 40; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    ::usleep(50000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace

TrialResult startAndWatch(const std::filesystem::path& game, std::chrono::milliseconds limit) {
  int fds[2];
  if (::pipe2(fds, 0) != 0) return {false, "no pipe for the started signal"};
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const pid_t pid = spawn(game, std::string(kStartedFdVariable) + "=" + std::to_string(fds[1]));
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return {false, "the new version could not be started"};
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool open = true;
  for (;;) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      // A byte written just before the end still counts: drain the pipe once.
      char byte = 0;
      const bool said = open && ::read(fds[0], &byte, 1) == 1;
      ::close(fds[0]);
      if (said) return {true, {}};
      return {false, exitText(status) + " before its window showed"};
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (!open) {
      ::usleep(50000);
      continue;
    }
    pollfd ready{fds[0], POLLIN, 0};
    const int n = ::poll(&ready, 1, static_cast<int>(std::min<long>(left.count(), 100)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) continue;
    char byte = 0;
    const ssize_t got = ::read(fds[0], &byte, 1);
    if (got == 1) {
      ::close(fds[0]);
      return {true, {}};
    }
    if (got == 0) open = false;  // closed without a word: only its exit tells now
  }
  ::close(fds[0]);
  stop(pid);
  return {false, "no window within " + std::to_string(limit.count() / 1000) + " s"};
}

bool startDetached(const std::filesystem::path& game) {
  return spawn(game, {}) > 0;
}

}  // namespace varnik
