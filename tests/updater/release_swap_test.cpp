// release_swap_test.cpp: installing a staged release, confirming or rolling it back, and a kill
// after every single file-system step of each, finished or undone by the next start.
#include "update/release_swap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/temp_folder.h"
#include "tests/support/folder_tree.h"
#include "update/staging.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using testing::snapshot;
using testing::Tree;

const Tree kOld = {{"varnik-sudoku", "old game"},
                   {"varnik-online", "old companion"},
                   {"data", "/"},
                   {"data/a.txt", "old a"},
                   {"keep.txt", "only in the old version"}};

class ReleaseSwapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp = PrivateTempFolder::create();
    ASSERT_TRUE(m_temp);
    m_folder = m_temp->path() / "program";
    reset();
  }
  // The old program with the new release staged beside it.
  void reset() {
    fs::remove_all(m_folder);
    for (const auto& [name, text] : kOld) {
      if (text == "/") {
        fs::create_directories(m_folder / name);
      } else {
        testing::writeFile(m_folder / name, text);
      }
    }
    const fs::path tmp = m_folder / kStagedFolderName;
    testing::writeFile(tmp / "varnik-sudoku", "new game");
    testing::writeFile(tmp / "data" / "a.txt", "new a");
    testing::writeFile(tmp / "data" / "b.txt", "new b");
    testing::writeFile(tmp / "added" / "deep" / "c.txt", "new c");
    testing::writeFile(tmp / kReleaseMarkerName, releaseMarkerText("1.8", std::string(64, 'a')));
    m_staged = snapshot(m_folder);
  }
  SwapPlan plan() {
    std::string error;
    SwapPlan p = planSwap(m_folder, "1.8", error);
    EXPECT_EQ(error, "");
    return p;
  }
  // The program after a confirmed update: new files over old, old-only files kept.
  static Tree updated() {
    Tree tree = kOld;
    tree["varnik-sudoku"] = "new game";
    tree["data/a.txt"] = "new a";
    tree["data/b.txt"] = "new b";
    tree["added"] = "/";
    tree["added/deep"] = "/";
    tree["added/deep/c.txt"] = "new c";
    return tree;
  }
  // What a start needs: every program file there, whichever version.
  void expectEveryOldFileThere(const std::string& when) {
    for (const auto& [name, text] : kOld) {
      EXPECT_TRUE(fs::exists(m_folder / name)) << name << " missing " << when;
    }
  }
  // A rolled-back folder is the old one; folders the release made may stay behind empty, and a
  // release a kill caught before its journal was written stays staged for the next attempt.
  Tree withoutEmptyAddedFolders(Tree tree) {
    tree.erase("added");
    tree.erase("added/deep");
    return tree;
  }
  Tree programFiles(Tree tree) {
    std::erase_if(tree, [](const auto& item) {
      return item.first == kStagedFolderName || item.first.starts_with("tmp/");
    });
    return withoutEmptyAddedFolders(tree);
  }

  std::optional<PrivateTempFolder> m_temp;
  fs::path m_folder;
  Tree m_staged;
};

TEST_F(ReleaseSwapTest, InstallsAndConfirms) {
  ASSERT_EQ(installRelease(m_folder, plan()), std::nullopt);
  ASSERT_EQ(confirmRelease(m_folder), std::nullopt);
  EXPECT_EQ(snapshot(m_folder), updated());
}

TEST_F(ReleaseSwapTest, RollsBackToTheOldFilesExactly) {
  ASSERT_EQ(installRelease(m_folder, plan()), std::nullopt);
  ASSERT_EQ(rollBackRelease(m_folder), std::nullopt);
  EXPECT_EQ(withoutEmptyAddedFolders(snapshot(m_folder)), kOld);
}

// A kill after step n of an install, a confirm or a rollback, for every n: the folder always
// holds a startable program, and recovery always ends in the old or the new program, whole.
TEST_F(ReleaseSwapTest, AKillAtAnyStepIsFinishedOrUndone) {
  enum class Stage { Install, Confirm, RollBack };
  for (Stage stage : {Stage::Install, Stage::Confirm, Stage::RollBack}) {
    bool completed = false;
    for (int n = 0; !completed; ++n) {
      ASSERT_LT(n, 100) << "never completed";
      reset();
      const std::string when = "after step " + std::to_string(n);
      StepLimit limit{n};
      Outcome stopped;
      if (stage == Stage::Install) {
        stopped = installRelease(m_folder, plan(), &limit);
      } else {
        ASSERT_EQ(installRelease(m_folder, plan()), std::nullopt);
        stopped = stage == Stage::Confirm ? confirmRelease(m_folder, &limit)
                                          : rollBackRelease(m_folder, &limit);
      }
      completed = !stopped;
      if (!completed) {
        ASSERT_EQ(stopped->why, "stopped") << when;
      }
      expectEveryOldFileThere(when);
      if (stage == Stage::Install && completed) break;  // not interrupted: nothing to recover

      const Recovery recovery = recoverInterruptedUpdate(m_folder);
      const Tree after = snapshot(m_folder);
      if (stage == Stage::Confirm) {
        if (n == 0) {
          // Killed before the journal said "confirmed": the update is undone.
          EXPECT_EQ(recovery, Recovery::Undone) << when;
          EXPECT_EQ(withoutEmptyAddedFolders(after), kOld) << when;
        } else {
          EXPECT_EQ(after, updated()) << when;
        }
      } else {
        EXPECT_EQ(programFiles(after), kOld) << when;
      }
      // A second start finds nothing more to do.
      EXPECT_EQ(recoverInterruptedUpdate(m_folder), Recovery::Nothing) << when;
    }
  }
}

// The version comes from the network; the journal's paths from the updater alone. Neither can
// make a rollback touch a file outside the program folder.
TEST_F(ReleaseSwapTest, NothingOutsideTheFolderIsEverRemoved) {
  const fs::path outside = m_temp->path() / "outside.txt";
  testing::writeFile(outside, "not the program's");
  EXPECT_EQ(markerVersion(releaseMarkerText("1.8\nadd ../outside.txt", "")),
            "1.8?add ../outside.txt");
  testing::writeFile(m_folder / kSwapJournalName,
                     "varnik-swap 1\nphase installing\nversion 1.8\nadd ../outside.txt\n");
  EXPECT_EQ(recoverInterruptedUpdate(m_folder), Recovery::Failed);
  EXPECT_EQ(testing::readFile(outside), "not the program's");
}

TEST_F(ReleaseSwapTest, RefusesReleasesItCannotInstallCleanly) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& tmp)> plant;
  };
  const Case cases[] = {
      {"symbolic link",
       [](const fs::path& tmp) { fs::create_symlink("/etc/passwd", tmp / "link"); }},
      {"our journal's name",
       [](const fs::path& tmp) { testing::writeFile(tmp / kSwapJournalName, "x"); }},
      {"a nested staged folder",
       [](const fs::path& tmp) { testing::writeFile(tmp / "tmp" / "x", "x"); }},
      {"a folder over a file",
       [](const fs::path& tmp) { testing::writeFile(tmp / "keep.txt" / "inner", "x"); }},
      {"a file over a folder", [](const fs::path& tmp) {
         fs::remove_all(tmp / "data");
         testing::writeFile(tmp / "data", "x");
       }}};
  for (const Case& c : cases) {
    reset();
    c.plant(m_folder / kStagedFolderName);
    const Tree before = snapshot(m_folder);
    std::string error;
    planSwap(m_folder, "1.8", error);
    EXPECT_NE(error, "") << c.name;
    EXPECT_EQ(snapshot(m_folder), before) << c.name;
  }
}

}  // namespace
}  // namespace varnik
