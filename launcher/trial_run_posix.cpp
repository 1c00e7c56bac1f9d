// trial_run_posix.cpp: posix_spawn of the game on trial and the wait for its byte and its end.
#include "launcher/trial_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/started_signal.h"

extern char** environ;

namespace varnik {
namespace {

volatile sig_atomic_t g_child = 0;  // read by the signal handler: the game to pass signals to

extern "C" void passOn(int signal) {
  if (g_child > 0) ::kill(static_cast<pid_t>(g_child), signal);
}

void passSignalsOn() {
  struct sigaction action {};
  action.sa_handler = passOn;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::sigaction(signal, &action, nullptr);
}

int statusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

TrialRun runOnTrial(const std::filesystem::path& game, const std::vector<std::string>& arguments,
                    const std::function<void()>& confirmed) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  std::string variable = std::string(kStartedFdVariable) + "=" + std::to_string(fds[1]);
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  env.push_back(variable.data());
  env.push_back(nullptr);
  std::string program = game.string();
  std::vector<std::string> args = arguments;
  std::vector<char*> argv{program.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  passSignalsOn();
  pid_t pid = -1;
  const int failed =
      ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), env.data());
  ::close(fds[1]);
  if (failed != 0) {
    ::close(fds[0]);
    std::fprintf(stderr, "varnik-sudoku: cannot start %s\n", program.c_str());
    return {};
  }
  g_child = pid;
  // The pipe ends with a byte (the window is up) or closes (the game ended or gave it away).
  char byte = 0;
  ssize_t got = -1;
  do {
    got = ::read(fds[0], &byte, 1);
  } while (got < 0 && errno == EINTR);
  ::close(fds[0]);
  if (got == 1 && confirmed) confirmed();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return {1, got == 1};
  }
  return {statusOf(status), got == 1};
}

}  // namespace varnik
