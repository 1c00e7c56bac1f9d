// process_test.cpp: starting programs through platform/process.h with a child made for it
// (process_child.cpp): arguments and environment arrive as given, the started signal, the end of
// a whole group, a companion that notices its parent has gone, detached starts.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/program_folder.h"
#include "platform/temp_folder.h"
#include "tests/platform/child_start.h"
#include "tests/support/files.h"

namespace varnik {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

ProcessStart child(std::vector<std::string> arguments) {
  return testing::childStart(std::move(arguments));
}

Deadline in(std::chrono::milliseconds time) {
  return std::chrono::steady_clock::now() + time;
}

std::string hex(const std::string& text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    out.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
    out.push_back(kDigits[static_cast<unsigned char>(c) & 0xF]);
  }
  return out;
}

// The file's text once it is there (the child writes it whole), or "" after the limit.
std::string waitForFile(const fs::path& path, std::chrono::milliseconds limit) {
  const Deadline end = in(limit);
  while (std::chrono::steady_clock::now() < end) {
    if (fs::exists(path)) return testing::readFile(path);
    std::this_thread::sleep_for(20ms);
  }
  return {};
}

std::optional<std::string> outputOf(ProcessStart how) {
  how.captureOutput = true;
  std::optional<Process> process = Process::start(how);
  if (!process) return std::nullopt;
  std::optional<std::string> out = process->readOutput(in(20s), 1 << 16);
  process->stop(5s, false);
  return out;
}

TEST(ProcessTest, ArgumentsArriveAsGiven) {
  // Blanks, quotes and backslashes in every position the command line's quoting rules treat
  // differently, and text that is not ASCII.
  const std::vector<std::string> arguments = {
      "plain",
      "two words",
      "",
      "say \"hi\"",
      "\"",
      "ends in a backslash\\",
      "C:\\a b\\",
      "back\\\\\\\"slash",
      "\\\\server\\share\\",
      "tab\there",
      " leading",
      "数独 游戏",
      "a\\\\b\\\\\"c",
      "\\\"",
      "new\nline",
  };
  ProcessStart how = child({"args"});
  how.arguments.insert(how.arguments.end(), arguments.begin(), arguments.end());
  std::string expected;
  for (const std::string& argument : arguments) expected += hex(argument) + "\n";
  EXPECT_EQ(outputOf(how), expected);
}

TEST(ProcessTest, EnvironmentAdditionsReachOnlyTheChild) {
  ProcessStart how = child({"env", "VARNIK_TEST_ADDED"});
  how.environment = {"VARNIK_TEST_ADDED=数独 a=b"};
  EXPECT_EQ(outputOf(how), "数独 a=b\n");
  EXPECT_EQ(std::getenv("VARNIK_TEST_ADDED"), nullptr);
  EXPECT_EQ(outputOf(child({"env", "VARNIK_TEST_ADDED"})), "<unset>\n");
}

TEST(ProcessTest, ReadOutputKeepsItsLimits) {
  ProcessStart sleeper = child({"sleep"});
  sleeper.captureOutput = true;
  std::optional<Process> process = Process::start(sleeper);
  ASSERT_TRUE(process);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(process->readOutput(in(300ms), 100), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  process->stop(0ms, false);

  ProcessStart talker = child({"args", std::string(200, 'x')});
  talker.captureOutput = true;
  std::optional<Process> talking = Process::start(talker);
  ASSERT_TRUE(talking);
  EXPECT_EQ(talking->readOutput(in(20s), 100), std::nullopt);  // more than 100 bytes
  talking->stop(5s, false);
}

// A window reads a companion's lines as they come: nothing yet is "", the end is nullopt, and
// what came in between is all of it.
TEST(ProcessTest, ReadAvailableGivesWhatCameThenTheEnd) {
  ProcessStart sleeper = child({"sleep"});
  sleeper.captureOutput = true;
  std::optional<Process> quiet = Process::start(sleeper);
  ASSERT_TRUE(quiet);
  EXPECT_EQ(quiet->readAvailable(in(100ms)), "");
  quiet->stop(0ms, false);

  ProcessStart talker = child({"args", "first", "second"});
  talker.captureOutput = true;
  std::optional<Process> talking = Process::start(talker);
  ASSERT_TRUE(talking);
  std::string heard;
  std::optional<std::string> piece;
  const auto until = in(20s);
  while ((piece = talking->readAvailable(in(50ms))) && std::chrono::steady_clock::now() < until) {
    heard += *piece;
  }
  EXPECT_EQ(piece, std::nullopt);
  EXPECT_EQ(heard, "6669727374\n7365636f6e64\n");
  talking->stop(5s, false);
}

TEST(ProcessTest, WatchSeesTheSignalTheEndOrNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::chrono::milliseconds limit;
    bool started;
    bool ended;
    std::string endText;  // part of it
  };
  const std::vector<Case> cases = {
      {{"started"}, 20s, true, false, ""},
      {{"exit", "3"}, 20s, false, true, "status 3"},
      {{"sleep"}, 500ms, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    ProcessStart how = child(c.arguments);
    how.startedSignal = true;
    std::optional<Process> process = Process::start(how);
    ASSERT_TRUE(process);
    const Process::Watch watch = process->watchStarted(in(c.limit));
    EXPECT_EQ(watch.started, c.started);
    EXPECT_EQ(watch.ended, c.ended);
    EXPECT_NE(watch.endText.find(c.endText), std::string::npos) << watch.endText;
    process->stop(0ms, false);
  }
}

TEST(ProcessTest, StopEndsTheWholeGroup) {
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  const fs::path pidFile = temp->path() / "pid";
  ProcessStart how = child({"spawn", "pid", pidFile.string()});
  how.ownGroup = true;
  std::optional<Process> process = Process::start(how);
  ASSERT_TRUE(process);
  const std::string grandchild = waitForFile(pidFile, 20s);
  ASSERT_FALSE(grandchild.empty());
  EXPECT_FALSE(waitForEnd(grandchild, in(100ms)));
  process->stop(0ms, false);
  EXPECT_TRUE(waitForEnd(grandchild, in(10s))) << "what the group started still runs";
}

#ifdef _WIN32
TEST(ProcessTest, StopAsksAWindowToCloseFirst) {
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  const fs::path ready = temp->path() / "ready";
  const fs::path said = temp->path() / "said";
  std::optional<Process> process = Process::start(child({"window", ready.string(), said.string()}));
  ASSERT_TRUE(process);
  const std::string shown = waitForFile(ready, 20s);
  if (shown == "no window") GTEST_SKIP() << "no display for windows here";
  ASSERT_EQ(shown, "window");
  process->stop(20s, true);
  EXPECT_EQ(testing::readFile(said), "asked to close");
}
#endif

TEST(ProcessTest, AChildWhoseParentEndedIsCancelled) {
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  const fs::path said = temp->path() / "said";
  std::optional<Process> parent = Process::start(child({"orphan", "watch", said.string()}));
  ASSERT_TRUE(parent);
  EXPECT_EQ(waitForFile(said, 25s), "cancelled");
}

TEST(ProcessTest, ADetachedProgramRunsOnItsOwn) {
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  const fs::path file = temp->path() / "written";
  ProcessStart how = child({"write", file.string(), "by the detached one"});
  how.folder = temp->path();
  EXPECT_TRUE(startDetached(how));
  EXPECT_EQ(waitForFile(file, 20s), "by the detached one");
  ProcessStart missing = how;
  missing.program = temp->path() / "no such program";
  EXPECT_FALSE(startDetached(missing));
  EXPECT_FALSE(Process::start(missing));
}

TEST(ProcessTest, WaitForEndKnowsRunningAndEndedProcesses) {
  EXPECT_FALSE(waitForEnd(currentProcessId(), in(50ms)));
  for (const char* notAProcess : {"", "abc", "12x", "0"}) {
    EXPECT_TRUE(waitForEnd(notAProcess, in(50ms))) << notAProcess;
  }
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  std::optional<Process> process = Process::start(child({"pid", (temp->path() / "pid").string()}));
  ASSERT_TRUE(process);
  const std::string id = waitForFile(temp->path() / "pid", 20s);
  ASSERT_FALSE(id.empty());
  EXPECT_FALSE(waitForEnd(id, in(100ms)));
  process->stop(0ms, false);
  EXPECT_TRUE(waitForEnd(id, in(5s)));
}

TEST(ProcessTest, TakenVariablesAreGone) {
#ifdef _WIN32
  ASSERT_EQ(_wputenv_s(L"VARNIK_TEST_TAKEN", L"值"), 0);
#else
  ASSERT_EQ(setenv("VARNIK_TEST_TAKEN", "值", 1), 0);
#endif
  EXPECT_EQ(takeEnvironment("VARNIK_TEST_TAKEN"), "值");
  EXPECT_EQ(takeEnvironment("VARNIK_TEST_TAKEN"), std::nullopt);
  EXPECT_EQ(std::getenv("VARNIK_TEST_TAKEN"), nullptr);
  EXPECT_EQ(outputOf(child({"env", "VARNIK_TEST_TAKEN"})), "<unset>\n");
}

}  // namespace
}  // namespace varnik
