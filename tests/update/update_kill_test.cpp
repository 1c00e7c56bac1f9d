// update_kill_test.cpp: the real updater and launcher over a portable folder, killed at every
// step of the switch, the first start and the confirmation, with a new release whose game
// works, exits at once, hangs, or cannot load its libraries. Whatever is killed, the starts
// that follow run a whole version: the new one only when it confirmed its window.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/temp_folder.h"
#include "tests/support/folder_tree.h"
#include "update/launch_state.h"
#include "update/release_layout.h"
#include "update/release_manifest.h"
#include "update/version_folders.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::snapshot;
using testing::Tree;
using testing::writeFile;

enum class Game { Works, ExitsAtOnce, Hangs, MissingLibrary };

// A stand-in game: answers --version, notes each start in $RUNS, and reports its window as the
// real game does when a launcher or updater watches.
std::string gameScript(const std::string& version, Game kind) {
  if (kind == Game::MissingLibrary) {
    return "#!/bin/sh\necho 'error while loading shared libraries: libvarnik.so' >&2\nexit 127\n";
  }
  std::string script = "#!/bin/sh\nif [ \"$1\" = --version ]; then echo 'varnik-sudoku " + version +
                       "'; exit 0; fi\necho " + version + " >> \"$RUNS\"\n";
  switch (kind) {
    case Game::Works:
      return script +
             "if [ -n \"$VARNIK_UPDATE_STARTED_FD\" ]; then printf 1 "
             ">&\"$VARNIK_UPDATE_STARTED_FD\";"
             " fi\nexit 0\n";
    case Game::ExitsAtOnce:
      return script + "exit 3\n";
    default:
      return script + "exec sleep 30\n";
  }
}

void writeProgram(const fs::path& path, const std::string& text) {
  writeFile(path, text);
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

void copyProgram(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// A whole release in `folder`, with its manifest (unsigned: the test build has no key).
void writeRelease(const fs::path& folder, const std::string& version, Game kind) {
  writeProgram(folder / kGameName, gameScript(version, kind));
  writeProgram(folder / kCompanionName, "#!/bin/sh\nexit 0\n");
  copyProgram(VARNIK_TEST_UPDATER, folder / kUpdaterName);
  copyProgram(VARNIK_LAUNCHER, folder / kLauncherName);
  writeFile(folder / "data" / "board.txt", "data of " + version);
  std::string why;
  const std::optional<ReleaseManifest> manifest = describeRelease(folder, "numvex", version, why);
  ASSERT_TRUE(manifest) << why;
  writeFile(folder / kManifestName,
            manifestBody(*manifest) + "sig " + std::string(128, '0') + "\n");
}

struct Exit {
  bool killed = false;  // ended by SIGKILL: the kill point was reached
  int status = -1;
};

struct Row {
  const char* name;
  bool flat;           // the old folder has the flat layout
  Game game;           // the new release's game
  const char* point;   // where the updater or launcher is killed ("" for nowhere)
  bool updaterKilled;  // the point lies in the updater (else in the launcher it starts)
  const char* runs;    // the versions the following starts run, in order, until one is up
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

class UpdateKillTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    m_temp = PrivateTempFolder::create();
    ASSERT_TRUE(m_temp);
    m_root = m_temp->path() / "program";
    const Row& row = GetParam();
    if (row.flat) {
      writeRelease(m_root, "1.7", Game::Works);
      fs::remove(m_root / kLauncherName);
      fs::remove(m_root / kManifestName);
    } else {
      writeRelease(versionFolder(m_root, "1.7"), "1.7", Game::Works);
      copyProgram(VARNIK_LAUNCHER, m_root / kGameName);
      writeFile(m_root / kCurrentName, "1.7\n");
    }
    m_old = snapshot(m_root);
    // As the companion leaves it: checked, named, not yet current.
    writeRelease(versionFolder(m_root, "1.8"), "1.8", row.game);
  }
  void TearDown() override { endStrays(); }

  // runs: the file the games note their starts in.
  std::vector<std::string> environment(const char* killPoint, const char* runs) const {
    std::vector<std::string> env{"PATH=/usr/bin:/bin", "RUNS=" + (m_temp->path() / runs).string(),
                                 "XDG_STATE_HOME=" + (m_temp->path() / "state").string(),
                                 "VARNIK_UPDATE_TRIAL_MS=1500"};
    if (*killPoint != '\0') env.push_back(std::string("VARNIK_KILL_POINT=") + killPoint);
    return env;
  }

  // Runs a program in a process group of its own; ends the group after `limit`.
  Exit run(const fs::path& program, std::vector<std::string> args, std::vector<std::string> env,
           std::chrono::milliseconds limit) {
    std::string path = program.string();
    std::vector<char*> argv{path.data()};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv.data(), envp.data()), 0);
    posix_spawnattr_destroy(&attributes);
    m_groups.push_back(pid);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(-pid, SIGKILL);  // a game that hangs: the player closes it
        ::waitpid(pid, &status, 0);
        return {false, -1};
      }
      ::usleep(10000);
    }
    return {WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }

  // The games the updater started in groups of their own, and whatever a kill left running.
  void endStrays() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string command = readFile(entry.path() / "cmdline");
      if (command.find(m_root.string()) == std::string::npos) continue;
      const pid_t pid = std::stoi(name);
      if (pid != ::getpid()) ::kill(pid, SIGKILL);
    }
    for (const pid_t group : m_groups) ::kill(-group, SIGKILL);
    ::usleep(20000);
  }

  std::string runsSince(std::size_t& seen) {
    const std::string all = readFile(m_temp->path() / "runs");
    const std::string fresh = all.substr(std::min(seen, all.size()));
    seen = all.size();
    return fresh;
  }

  std::optional<PrivateTempFolder> m_temp;
  fs::path m_root;
  Tree m_old;
  std::vector<pid_t> m_groups;
};

TEST_P(UpdateKillTest, TheNextStartsRunAWholeVersion) {
  using namespace std::chrono_literals;
  const Row& row = GetParam();
  const fs::path updater =
      row.flat ? m_root / kUpdaterName : versionFolder(m_root, "1.7") / kUpdaterName;
  const Exit updated =
      run(updater, {m_root.string(), "1.8"}, environment(row.point, "updater-runs"), 20s);
  if (*row.point != '\0' && row.updaterKilled) {
    EXPECT_TRUE(updated.killed) << "the updater never reached " << row.point;
  } else if (*row.point != '\0') {
    // The launcher the updater started was killed there: the updater saw it end without a
    // word, and took the confirmation from launch-state when it had been recorded.
    const std::string log = readFile(m_temp->path() / "state" / "varnik" / "update.log");
    EXPECT_FALSE(updated.killed);
    EXPECT_NE(log.find(row.point == std::string("launcher-counted") ? "ended by signal 9"
                                                                    : "installed 1.8"),
              std::string::npos)
        << log;
  }
  // The game the updater started last (after a rollback or a refusal) notes its start in
  // its own file, whenever it gets to it.
  endStrays();
  std::size_t seen = 0;

  // The player starts the program until a version is up (a hanging one is closed after 2 s).
  std::string runs;
  std::string up;
  for (int start = 0; start < 3 && up.empty(); ++start) {
    const Exit exit = run(m_root / kGameName, {}, environment("", "runs"), 2s);
    runs += runsSince(seen);
    endStrays();
    if (exit.status == 0) up = runs.substr(runs.rfind('\n', runs.size() - 2) + 1);
  }
  EXPECT_EQ(runs, row.runs);
  ASSERT_FALSE(up.empty()) << "no start showed a game";
  up.pop_back();

  // What runs is whole: 1.8 as its manifest lists it, or 1.7 as it was.
  if (up == "1.8") {
    EXPECT_EQ(readCurrent(m_root), "1.8");
    std::string why, signedPart, sig;
    const auto manifest =
        parseManifest(readFile(versionFolder(m_root, "1.8") / kManifestName), signedPart, sig, why);
    ASSERT_TRUE(manifest) << why;
    EXPECT_EQ(verifyReleaseFolder(versionFolder(m_root, "1.8"), *manifest), "");
    EXPECT_EQ(readLaunchState(m_root).trial, "");
    // Nothing else is kept: the previous version, and no flat files beside the launcher.
    EXPECT_EQ(installedVersions(m_root), (std::vector<std::string>{"1.7", "1.8"}));
    std::vector<std::string> top;
    for (const auto& entry : fs::directory_iterator(m_root)) {
      top.push_back(entry.path().filename().string());
    }
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top,
              (std::vector<std::string>{"current", "launch-state", "varnik-sudoku", "versions"}));
  } else {
    const Tree now = snapshot(m_root);
    for (const auto& [path, bytes] : m_old) {
      if (path == kGameName || path == kCurrentName) continue;
      const std::string inVersion = row.flat ? "versions/1.7/" + path : path;
      if (now.count(inVersion) != 0) {
        EXPECT_EQ(now.at(inVersion), bytes) << inVersion;
      } else if (row.flat) {
        EXPECT_EQ(now.at(path), bytes) << path;
      }
    }
  }
}

TEST(Launcher, PassesArgumentsAndExitStatusThroughAndCountsOnlyPlainStarts) {
  std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  const fs::path root = temp->path();
  copyProgram(VARNIK_LAUNCHER, root / kGameName);
  writeFile(root / kCurrentName, "1.8\n");
  writeProgram(versionFolder(root, "1.7") / kGameName, "#!/bin/sh\nexit 0\n");
  writeProgram(versionFolder(root, "1.8") / kGameName,
               "#!/bin/sh\necho \"$0 $*\" > \"$OUT\"\nexit 7\n");
  ASSERT_EQ(writeLaunchState(root, {"1.8", 1, "1.7", {}, {}}), "");
  const std::string launcher = (root / kGameName).string();
  const std::string out = "OUT=" + (root / "out").string();
  const char* argv[] = {launcher.c_str(), "--version", "two words", nullptr};
  const char* env[] = {"PATH=/usr/bin:/bin", out.c_str(), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(::posix_spawn(&pid, launcher.c_str(), nullptr, nullptr, const_cast<char**>(argv),
                          const_cast<char**>(env)),
            0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(readFile(root / "out"),
            versionFolder(root, "1.8").string() + "/varnik-sudoku --version two words\n");
  // A start with options is no start of the version on trial: it stays on trial, once started.
  EXPECT_EQ(readLaunchState(root), (LaunchState{"1.8", 1, "1.7", {}, {}}));
  EXPECT_EQ(readCurrent(root), "1.8");
}

TEST(UpdateTwice, KeepsTheCurrentAndThePreviousVersionOnly) {
  using namespace std::chrono_literals;
  std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  const fs::path root = temp->path();
  writeRelease(versionFolder(root, "1.7"), "1.7", Game::Works);
  copyProgram(VARNIK_LAUNCHER, root / kGameName);
  writeFile(root / kCurrentName, "1.7\n");
  const std::string state = "XDG_STATE_HOME=" + (root / "state").string();
  const std::string runs = "RUNS=" + (root / "runs").string();
  for (const std::string from : {"1.7", "1.8"}) {
    const std::string to = from == "1.7" ? "1.8" : "1.9";
    writeRelease(versionFolder(root, to), to, Game::Works);
    const std::string updater = (versionFolder(root, from) / kUpdaterName).string();
    const std::string rootArg = root.string();
    const char* argv[] = {updater.c_str(), rootArg.c_str(), to.c_str(), nullptr};
    const char* env[] = {"PATH=/usr/bin:/bin", state.c_str(), runs.c_str(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, updater.c_str(), nullptr, nullptr, const_cast<char**>(argv),
                            const_cast<char**>(env)),
              0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(root / "state" / "varnik" / "update.log");
  }
  EXPECT_EQ(readCurrent(root), "1.9");
  EXPECT_EQ(installedVersions(root), (std::vector<std::string>{"1.8", "1.9"}));
  EXPECT_EQ(readFile(root / kGameName), readFile(versionFolder(root, "1.9") / kLauncherName));
}

INSTANTIATE_TEST_SUITE_P(
    Points, UpdateKillTest,
    ::testing::Values(
        Row{"works", false, Game::Works, "", true, "1.8\n"},
        Row{"works_killed_after_the_check", false, Game::Works, "verified", true, "1.7\n"},
        Row{"works_killed_after_the_trial_is_recorded", false, Game::Works, "recorded", true,
            "1.7\n"},
        Row{"works_killed_after_the_switch", false, Game::Works, "switched", true, "1.8\n"},
        Row{"works_launcher_killed_before_the_first_start", false, Game::Works, "launcher-counted",
            false, "1.7\n"},
        Row{"works_launcher_killed_as_it_confirms", false, Game::Works, "launcher-confirmed", false,
            "1.8\n"},
        Row{"works_killed_after_the_confirmation", false, Game::Works, "confirmed", true, "1.8\n"},
        Row{"exits_at_once", false, Game::ExitsAtOnce, "", true, "1.7\n"},
        Row{"exits_at_once_killed_after_the_switch", false, Game::ExitsAtOnce, "switched", true,
            "1.8\n1.7\n"},
        Row{"exits_at_once_killed_after_giving_up", false, Game::ExitsAtOnce, "given-up", true,
            "1.7\n"},
        Row{"hangs", false, Game::Hangs, "", true, "1.7\n"},
        Row{"hangs_killed_after_the_switch", false, Game::Hangs, "switched", true, "1.8\n1.7\n"},
        Row{"hangs_launcher_killed_before_the_first_start", false, Game::Hangs, "launcher-counted",
            false, "1.7\n"},
        Row{"missing_library", false, Game::MissingLibrary, "", true, "1.7\n"},
        Row{"flat_works", true, Game::Works, "", true, "1.8\n"},
        Row{"flat_works_killed_after_linking", true, Game::Works, "linked", true, "1.7\n"},
        Row{"flat_works_killed_after_the_launcher", true, Game::Works, "launcher", true, "1.7\n"},
        Row{"flat_works_killed_after_the_switch", true, Game::Works, "switched", true, "1.8\n"},
        Row{"flat_exits_at_once", true, Game::ExitsAtOnce, "", true, "1.7\n"},
        Row{"flat_hangs_killed_after_the_switch", true, Game::Hangs, "switched", true,
            "1.8\n1.7\n"}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace varnik
