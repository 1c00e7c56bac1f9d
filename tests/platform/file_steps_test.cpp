// file_steps_test.cpp: the file steps of staging and the swap on this system: a kill after any
// step of the swap leaves the old or the new file and a way back; new files never go over old
// ones; second names, appends, flushes and private folders.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "platform/temp_folder.h"
#include "tests/platform/child_start.h"
#include "tests/support/files.h"
#include "tests/support/folder_tree.h"

namespace varnik {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

class FileStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp = PrivateTempFolder::create();
    ASSERT_TRUE(m_temp);
  }
  fs::path program() const { return m_temp->path() / "program"; }
  fs::path kept() const { return m_temp->path() / "kept"; }
  // A program file holding "old" and its replacement "new" staged beside it.
  void reset() {
    fs::remove_all(program());
    fs::remove_all(kept());
    fs::create_directories(program() / "tmp");
    fs::create_directories(kept());
    writeFile(program() / "game", "old");
    writeFile(program() / "tmp" / "game", "new");
  }
  std::optional<PrivateTempFolder> m_temp;
};

TEST_F(FileStepsTest, AKillAfterAnyStepLeavesTheOldOrTheNewFileAndAWayBack) {
  for (int steps = 0; steps <= 4; ++steps) {
    SCOPED_TRACE("killed after step " + std::to_string(steps));
    reset();
    const ProcessStart how =
        testing::childStart({"steps", std::to_string(steps), program().string(), kept().string()});
    std::optional<Process> child = Process::start(how);
    ASSERT_TRUE(child);
    const Process::Watch end = child->watchStarted(std::chrono::steady_clock::now() + 20s);
    ASSERT_TRUE(end.ended);
    EXPECT_EQ(end.endText.find("status 3"), std::string::npos) << "a step failed";
    const std::string now = readFile(program() / "game");
    EXPECT_TRUE(now == "old" || now == "new") << now;
    // Replaced only after its second name was made: the way back holds the old bytes.
    if (now == "new") {
      EXPECT_EQ(readFile(kept() / "game"), "old");
    }
  }
}

TEST_F(FileStepsTest, ASecondNameOutlivesTheFileItNames) {
  reset();
  EXPECT_EQ(keepSecondName(program() / "game", kept() / "game"), std::nullopt);
  EXPECT_EQ(renameOver(program() / "tmp" / "game", program() / "game"), std::nullopt);
  EXPECT_EQ(readFile(program() / "game"), "new");
  EXPECT_EQ(readFile(kept() / "game"), "old");
  EXPECT_FALSE(pathPresent(program() / "tmp" / "game"));
  // A second name already made is kept as it is.
  EXPECT_EQ(keepSecondName(program() / "game", kept() / "game"), std::nullopt);
  EXPECT_EQ(readFile(kept() / "game"), "old");
}

TEST_F(FileStepsTest, NewFilesNeverGoOverOldOnes) {
  reset();
  EXPECT_TRUE(writeNewFileFlushed(program() / "game", "journal"));
  EXPECT_EQ(readFile(program() / "game"), "old");
  EXPECT_TRUE(writeNewFileFlushed(program() / "tmp", "journal"));  // a folder
  EXPECT_EQ(writeNewFileFlushed(program() / "journal", "phase installing\n"), std::nullopt);
  EXPECT_EQ(readFile(program() / "journal"), "phase installing\n");
  EXPECT_TRUE(writeNewFileFlushed(program() / "missing" / "journal", "x"));
}

TEST_F(FileStepsTest, AppendsRemovesAndFlushes) {
  reset();
  const fs::path log = program() / "update.log";
  EXPECT_EQ(appendToPrivateFile(log, "one\n"), std::nullopt);
  EXPECT_EQ(appendToPrivateFile(log, "two\n"), std::nullopt);
  EXPECT_EQ(readFile(log), "one\ntwo\n");
  EXPECT_TRUE(appendToPrivateFile(program() / "tmp", "x"));  // a folder
  EXPECT_EQ(flushPath(log), std::nullopt);
  EXPECT_EQ(flushPath(program()), std::nullopt);
  EXPECT_EQ(flushTree(program()), std::nullopt);
  EXPECT_TRUE(flushPath(program() / "missing"));
  EXPECT_EQ(removeFile(log), std::nullopt);
  EXPECT_FALSE(pathPresent(log));
  EXPECT_TRUE(removeFile(log));
  EXPECT_TRUE(pathPresent(program() / "tmp"));
}

TEST_F(FileStepsTest, PrivateFoldersAreNewEachTime) {
  reset();
  const auto a = makePrivateFolder(program(), ".staging-");
  const auto b = makePrivateFolder(program(), ".staging-");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_EQ(a->parent_path(), program());
  EXPECT_TRUE(a->filename().string().starts_with(".staging-"));
  EXPECT_TRUE(fs::is_directory(*a));
  EXPECT_TRUE(fs::is_empty(*a));
  EXPECT_FALSE(makePrivateFolder(program() / "missing", "x"));
}

}  // namespace
}  // namespace varnik
