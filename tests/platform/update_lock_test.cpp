// update_lock_test.cpp: one update at a time per program folder, across processes; a holder that
// dies lets go, and children never hold their parent's lock.
#include "platform/update_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/process.h"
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

// What another process finds: "taken" or "refused".
std::string anotherProcessTries(const fs::path& folder) {
  ProcessStart how = child({"lock", folder.string()});
  how.captureOutput = true;
  std::optional<Process> process = Process::start(how);
  if (!process) return "not started";
  const std::optional<std::string> out =
      process->readOutput(std::chrono::steady_clock::now() + 20s, 100);
  process->stop(5s, false);
  return out ? *out : "no answer";
}

TEST(UpdateLockTest, OneHolderAtATimeAcrossProcesses) {
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  {
    const std::optional<UpdateLock> lock = UpdateLock::tryAcquire(temp->path());
    ASSERT_TRUE(lock);
    EXPECT_FALSE(UpdateLock::tryAcquire(temp->path()));
    EXPECT_EQ(anotherProcessTries(temp->path()), "refused\n");
  }
  EXPECT_EQ(anotherProcessTries(temp->path()), "taken\n");
  EXPECT_TRUE(UpdateLock::tryAcquire(temp->path()));
  EXPECT_FALSE(UpdateLock::tryAcquire(temp->path() / "missing"));
}

TEST(UpdateLockTest, AHolderThatDiesLetsGo) {
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  const fs::path said = temp->path() / "said";
  std::optional<Process> holder =
      Process::start(child({"hold", temp->path().string(), said.string()}));
  ASSERT_TRUE(holder);
  for (int i = 0; i < 1000 && !fs::exists(said); ++i) std::this_thread::sleep_for(20ms);
  ASSERT_EQ(testing::readFile(said), "held");
  EXPECT_FALSE(UpdateLock::tryAcquire(temp->path()));
  holder->stop(0ms, false);  // killed, no destructor runs
  EXPECT_TRUE(UpdateLock::tryAcquire(temp->path()));
}

// A refused or finished update must leave the program folder as it found it.
TEST(UpdateLockTest, ALockLetGoLeavesTheFolderAsItWas) {
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  { ASSERT_TRUE(UpdateLock::tryAcquire(temp->path())); }
  EXPECT_TRUE(fs::is_empty(temp->path()));
}

TEST(UpdateLockTest, ChildrenDoNotInheritIt) {
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  std::optional<Process> sleeper;
  {
    const std::optional<UpdateLock> lock = UpdateLock::tryAcquire(temp->path());
    ASSERT_TRUE(lock);
    // With its output captured, so that it inherits what a child may inherit.
    ProcessStart how = child({"sleep"});
    how.captureOutput = true;
    std::optional<Process> started = Process::start(how);
    ASSERT_TRUE(started);
    sleeper.emplace(std::move(*started));
  }
  EXPECT_TRUE(UpdateLock::tryAcquire(temp->path())) << "the child still holds it";
  sleeper->stop(0ms, false);
}

}  // namespace
}  // namespace varnik
