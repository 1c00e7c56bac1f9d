// start_tidy_test.cpp: a start removes what updates left lying about, unless an update holds
// the folder, and says once that an update could not be installed.
#include "update/start_tidy.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/temp_folder.h"
#include "platform/update_lock.h"
#include "tests/support/folder_tree.h"
#include "update/release_layout.h"
#include "update/version_folders.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using testing::snapshot;
using testing::Tree;
using testing::writeFile;

class StartTidyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp = PrivateTempFolder::create();
    ASSERT_TRUE(m_temp);
    m_root = m_temp->path();
    writeFile(m_root / kGameName, "launcher");
    writeFile(versionFolder(m_root, "1.7") / kGameName, "1.7");
    writeFile(versionFolder(m_root, "1.8") / kGameName, "1.8");
    ASSERT_EQ(switchCurrent(m_root, "1.8"), "");
    ASSERT_EQ(writeLaunchState(m_root, {{}, 0, "1.7", {"1.6"}, "1.9"}), "");
    // Where the lock is a file of its own (Windows), it is there before the snapshots.
    ASSERT_TRUE(UpdateLock::tryAcquire(m_root));
    m_kept = snapshot(m_root);
    // Left by updates that were cut short, and a version nobody runs any more.
    writeFile(versionsFolder(m_root) / ".staging-a1b2c3" / "release" / kGameName, "half");
    writeFile(versionFolder(m_root, "1.6") / kGameName, "1.6");
    writeFile(m_root / "tmp" / kGameName, "old staged release");
    writeFile(m_root / ".staging-XYZ123" / "archive.zip", "partial");
    writeFile(replacedLauncherPath(m_root), "launcher replaced while it ran");
  }
  std::optional<PrivateTempFolder> m_temp;
  fs::path m_root;
  Tree m_kept;
};

TEST_F(StartTidyTest, RemovesWhatNoVersionNeeds) {
  EXPECT_EQ(tidyVersions(m_root), "");
  EXPECT_EQ(snapshot(m_root), m_kept);
}

TEST_F(StartTidyTest, LeavesEverythingWhileAnUpdateHoldsTheFolder) {
  const std::optional<UpdateLock> update = UpdateLock::tryAcquire(m_root);
  ASSERT_TRUE(update);
  const Tree before = snapshot(m_root);  // with the lock's own file, where the system has one
  EXPECT_EQ(tidyVersions(m_root), "");
  EXPECT_FALSE(takeNotInstalledNotice(m_root));
  EXPECT_EQ(snapshot(m_root), before);
}

TEST_F(StartTidyTest, SaysOnceThatAnUpdateCouldNotBeInstalled) {
  EXPECT_EQ(takeNotInstalledNotice(m_root), "1.9");
  EXPECT_EQ(takeNotInstalledNotice(m_root), std::nullopt);
  EXPECT_TRUE(failedBefore(m_root, "1.6"));
  EXPECT_FALSE(failedBefore(m_root, "1.8"));
}

TEST_F(StartTidyTest, SaysTheCauseTheUpdaterNamedOnce) {
  LaunchState state = readLaunchState(m_root);
  state.notice.cause = "not-writable";
  ASSERT_EQ(writeLaunchState(m_root, state), "");
  std::string cause;
  EXPECT_EQ(takeNotInstalledNotice(m_root, &cause), "1.9");
  EXPECT_EQ(cause, "not-writable");
  EXPECT_EQ(readLaunchState(m_root).notice, Notice());
}

TEST(StartTidy, AFlatFolderIsLeftAsItWasBeforeItsUpdate) {
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  writeFile(temp->path() / kGameName, "flat game");
  ASSERT_TRUE(UpdateLock::tryAcquire(temp->path()));  // a lock file is there before the snapshot
  const Tree before = snapshot(temp->path());
  writeFile(versionsFolder(temp->path()) / ".staging-abcdef" / "x", "half");
  EXPECT_EQ(tidyVersions(temp->path()), "");
  EXPECT_EQ(snapshot(temp->path()), before);
}

}  // namespace
}  // namespace varnik
