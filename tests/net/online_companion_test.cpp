// online_companion_test.cpp: the companion program never outlives the game that started it,
// nor keeps going once nobody reads its reports; either way it removes its staging folder and
// publishes nothing.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/temp_folder.h"
#include "tests/net/support/loopback_server.h"

extern char** environ;

namespace varnik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The companion stages in versions/ of the folder it was given.
bool hasStagingFolder(const fs::path& root) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(root / "versions", error)) {
    if (entry.path().filename().string().starts_with(".staging-")) return true;
  }
  return false;
}

bool alive(pid_t pid) {
  return ::kill(pid, 0) == 0;
}

// Waits up to `limit` for the condition.
template <typename Condition>
bool within(std::chrono::milliseconds limit, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

class OnlineCompanionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp = PrivateTempFolder::create();
    ASSERT_TRUE(m_temp);
  }
  std::string updateCommand() const {
    // A server that takes the connection and never answers: the download waits for ever.
    return std::string("'") + VARNIK_ONLINE_TOOL + "' update '" + m_silent.url("/pkg.7z") +
           "' - - 1.8 '" + m_temp->path().string() + "'";
  }
  // Runs a shell command with stdout to a pipe whose read end is returned.
  pid_t spawnShell(const std::string& command, int& output) {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    output = fds[0];
    return pid;
  }

  testing::HeldPort m_silent{testing::HeldPort::Mode::Silent};
  std::optional<PrivateTempFolder> m_temp;
};

TEST_F(OnlineCompanionTest, EndsWithTheGameAndCleansUp) {
  // The shell stands in for the game: it starts the companion, writes its pid, and is killed
  // once the download is under way.
  int output = -1;
  const pid_t game = spawnShell(updateCommand() + " & echo $! ; wait", output);
  char text[32] = {};
  ASSERT_GT(::read(output, text, sizeof text - 1), 0);
  const pid_t companion = std::stoi(text);
  ASSERT_TRUE(m_silent.waitForConnection(10000));  // staging folder made, download under way
  EXPECT_TRUE(hasStagingFolder(m_temp->path()));
  ::kill(game, SIGKILL);
  ::waitpid(game, nullptr, 0);
  EXPECT_TRUE(within(5000ms, [&] { return !alive(companion); })) << "outlived the game";
  EXPECT_FALSE(hasStagingFolder(m_temp->path()));
  EXPECT_FALSE(fs::exists(m_temp->path() / "versions")) << "a flat folder keeps its layout";
  ::close(output);
}

TEST_F(OnlineCompanionTest, StopsWhenNobodyReadsItsReports) {
  int output = -1;
  const pid_t companion = spawnShell("exec " + updateCommand(), output);
  ASSERT_TRUE(m_silent.waitForConnection(10000));
  ::close(output);  // the game is gone or stopped listening: the next report fails
  int status = 0;
  EXPECT_TRUE(within(5000ms, [&] { return ::waitpid(companion, &status, WNOHANG) == companion; }))
      << "kept running with nobody reading";
  EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal instead of cleaning up";
  EXPECT_FALSE(hasStagingFolder(m_temp->path()));
}

}  // namespace
}  // namespace varnik
