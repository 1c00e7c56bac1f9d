// online_fetch.cpp: running the companion for the start-up check.
#include "app/online_fetch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

#ifndef VARNIK_COMPANION_FROM_BIN
#error "VARNIK_COMPANION_FROM_BIN must be defined by the build"
#endif

namespace varnik {
namespace {

// The companion caps the answer itself; this only bounds what a broken one could send.
constexpr std::size_t kMaxBody = 256 * 1024;

}  // namespace

std::filesystem::path onlineToolPath(const std::filesystem::path& programFolder) {
#ifdef _WIN32
  const std::filesystem::path name = "varnik-online.exe";
#else
  const std::filesystem::path name = "varnik-online";
#endif
  const std::filesystem::path installed =
      (programFolder / VARNIK_COMPANION_FROM_BIN / name).lexically_normal();
  std::error_code error;
  if (std::filesystem::is_regular_file(installed, error)) return installed;
  return programFolder / name;
}

OnlineFetch::OnlineFetch(const std::filesystem::path& tool, const std::string& url) {
  int pipe[2];
  if (pipe2(pipe, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string program = tool.string();
  std::array<char*, 4> argv{const_cast<char*>(program.c_str()), const_cast<char*>("fetch"),
                            const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe[1]);
  if (failed != 0) {
    close(pipe[0]);
    return;
  }
  m_pid = pid;
  m_output = pipe[0];
}

OnlineFetch::~OnlineFetch() {
  stop();
}

std::string OnlineFetch::finish(std::chrono::milliseconds limit) {
  std::string body;
  if (m_output < 0) return body;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::array<char, 4096> buffer{};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      body.clear();  // a check that overran its time has no answer
      break;
    }
    pollfd ready{m_output, POLLIN, 0};
    const int n = poll(&ready, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) continue;
    const ssize_t got = read(m_output, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    body.append(buffer.data(), static_cast<std::size_t>(got));
    if (body.size() > kMaxBody) {
      body.clear();
      break;
    }
  }
  stop();
  return body;
}

void OnlineFetch::stop() {
  if (m_output >= 0) {
    close(m_output);
    m_output = -1;
  }
  if (m_pid > 0) {
    // A companion that has answered ends at once; give it a moment before stopping it.
    int status = 0;
    for (int i = 0; i < 20 && waitpid(m_pid, &status, WNOHANG) == 0; ++i) usleep(5000);
    if (waitpid(m_pid, &status, WNOHANG) == 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
  }
}

}  // namespace varnik
