// release_swap.h: installing the staged release (tmp/) over the program's files so that a kill
// at any instant leaves a folder whose game starts, and the next start finishes or undoes it.
//
// A journal (.update-state) lists every file before the first one moves. Each old file gets a
// second name in .update-backup/ (a hard link) before the new one is renamed over it, so every
// program file exists at every instant. Until the journal says "confirmed", the way back is to
// rename the backups over the new files and remove files the release added.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace varnik {

inline constexpr const char* kSwapJournalName = ".update-state";
inline constexpr const char* kBackupFolderName = ".update-backup";

struct SwapEntry {
  std::string path;       // relative, "/"-separated: a regular file of the release
  bool replaces = false;  // the program folder already has a file there
};

struct SwapPlan {
  std::string version;
  std::vector<SwapEntry> entries;
};

// Counts file-system steps so that tests can stop a swap after any of them, as a kill would.
// Negative: no limit.
struct StepLimit {
  int left = -1;
  bool take() {
    if (left == 0) return false;
    if (left > 0) --left;
    return true;
  }
};

// What tmp/ holds as a plan, or the reason it cannot be installed (empty plan then).
SwapPlan planSwap(const std::filesystem::path& programFolder, const std::string& version,
                  std::string& error);

// What a swap stopped by its StepLimit says.
inline constexpr const char* kStoppedBySteps = "stopped";

// Each says why it stopped, if it did; a stopped swap is left for the functions below (or
// recoverInterruptedUpdate) to finish.
Outcome installRelease(const std::filesystem::path& programFolder, const SwapPlan& plan,
                       StepLimit* limit = nullptr);
// The new version came up: the backups and tmp/ go, then the journal.
Outcome confirmRelease(const std::filesystem::path& programFolder, StepLimit* limit = nullptr);
// Puts the previous files back as the journal lists them; removes the backups, tmp/ and then
// the journal. Does nothing without a journal.
Outcome rollBackRelease(const std::filesystem::path& programFolder, StepLimit* limit = nullptr);

enum class Recovery { Nothing, Finished, Undone, Failed };

// At a start: finishes a confirmed swap, undoes an unconfirmed one, and leaves a folder without
// a journal alone. Call with the update lock held.
Recovery recoverInterruptedUpdate(const std::filesystem::path& programFolder);

}  // namespace varnik
