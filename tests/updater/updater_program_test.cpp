// updater_program_test.cpp: the `update` program in a program folder of stand-in games: what it
// installs, refuses and rolls back, what it starts, and its log line.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/temp_folder.h"
#include "platform/update_lock.h"
#include "tests/support/folder_tree.h"
#include "update/staging.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::snapshot;
using testing::Tree;
using testing::writeFile;

// Stand-in games: each notes its start in $STARTS; "up" also reports its window as shown.
constexpr const char* kOldGame = "#!/bin/sh\necho old >> \"$STARTS\"\n";
constexpr const char* kNewGameUp =
    "#!/bin/sh\necho new >> \"$STARTS\"\nprintf 1 >&\"$VARNIK_UPDATE_STARTED_FD\"\n";
constexpr const char* kNewGameCrashes = "#!/bin/sh\necho new >> \"$STARTS\"\nexit 3\n";

class UpdaterProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp = PrivateTempFolder::create();
    ASSERT_TRUE(m_temp);
    m_program = m_temp->path() / "program";
    fs::create_directories(m_program);
    fs::copy_file(VARNIK_UPDATER, m_program / "update");
    writeGame(m_program / "varnik-sudoku", kOldGame);
    writeFile(m_program / "data.txt", "old data");
  }
  static void writeGame(const fs::path& path, const char* script) {
    writeFile(path, script);
    fs::permissions(path, fs::perms::owner_all);
  }
  void stage(const char* game, bool marked) {
    writeGame(m_program / "tmp" / "varnik-sudoku", game);
    writeFile(m_program / "tmp" / "data.txt", "new data");
    if (marked) {
      writeFile(m_program / "tmp" / kReleaseMarkerName,
                releaseMarkerText("1.8", std::string(64, 'a')));
    }
  }
  // Runs the updater to its end.
  int runUpdater() {
    const std::string program = (m_program / "update").string();
    const std::string state = "XDG_STATE_HOME=" + (m_temp->path() / "state").string();
    const std::string starts = "STARTS=" + startsFile().string();
    const char* argv[] = {program.c_str(), nullptr};
    const char* env[] = {state.c_str(), starts.c_str(), "PATH=/usr/bin:/bin", nullptr};
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv),
                            const_cast<char**>(env)),
              0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path startsFile() const { return m_temp->path() / "starts"; }
  // Games start detached: wait until the expected ones have noted their start.
  std::string starts(const std::string& expected) const {
    for (int i = 0; i < 100 && readFile(startsFile()) != expected; ++i) ::usleep(20000);
    return readFile(startsFile());
  }
  std::string log() const { return readFile(m_temp->path() / "state" / "varnik" / "update.log"); }

  std::optional<PrivateTempFolder> m_temp;
  fs::path m_program;
};

TEST_F(UpdaterProgramTest, InstallsAMarkedReleaseThatComesUp) {
  stage(kNewGameUp, true);
  EXPECT_EQ(runUpdater(), 0);
  EXPECT_EQ(starts("new\n"), "new\n");
  const Tree after = snapshot(m_program);
  EXPECT_EQ(after.at("varnik-sudoku"), kNewGameUp);
  EXPECT_EQ(after.at("data.txt"), "new data");
  EXPECT_EQ(after.size(), 3U) << "bookkeeping left behind";
  EXPECT_NE(log().find(" installed 1.8\n"), std::string::npos) << log();
}

TEST_F(UpdaterProgramTest, RefusesOrRollsBackLeavingTheOldProgram) {
  struct Case {
    const char* name;
    const char* game;
    bool marked;
    const char* logged;
    const char* started;
  };
  const Case cases[] = {
      {"unmarked release", kNewGameUp, false, "refused: no complete, verified release", "old\n"},
      {"new game exits at once", kNewGameCrashes, true, "rolled back 1.8: it exited with status 3",
       "new\nold\n"},
  };
  for (const Case& c : cases) {
    SetUp();
    const Tree old = snapshot(m_program);
    stage(c.game, c.marked);
    const Tree staged = snapshot(m_program);
    EXPECT_EQ(runUpdater(), 1) << c.name;
    // The old game runs again on the old program; an unmarked tmp/ is left for the next
    // update to clear.
    EXPECT_EQ(starts(c.started), c.started) << c.name;
    EXPECT_EQ(snapshot(m_program), c.marked ? old : staged) << c.name;
    EXPECT_NE(log().find(c.logged), std::string::npos) << c.name << ": " << log();
  }
}

TEST_F(UpdaterProgramTest, ASecondUpdaterIsRefused) {
  stage(kNewGameUp, true);
  const Tree staged = snapshot(m_program);
  std::optional<UpdateLock> first = UpdateLock::tryAcquire(m_program);
  ASSERT_TRUE(first);
  EXPECT_EQ(runUpdater(), 1);
  EXPECT_EQ(snapshot(m_program), staged);
  EXPECT_NE(log().find("refused: another update"), std::string::npos) << log();
  EXPECT_FALSE(fs::exists(startsFile())) << "the refused updater started a game";
}

}  // namespace
}  // namespace varnik
