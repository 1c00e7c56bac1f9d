// release_swap.cpp: the journalled swap of the program's files.
#include "update/release_swap.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/files.h"
#include "update/staging.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalTag = "varnik-swap 1";

struct Journal {
  bool confirmed = false;
  SwapPlan plan;
};

bool present(const fs::path& path) {
  return pathPresent(path);
}

// A step the system refused, said with the step and the file.
Outcome refused(const std::string& what, const fs::path& path, const Failure& failure) {
  return fail(what + " " + path.string() + ": " + failure.why);
}

// Names of our own bookkeeping, which a release may not bring.
bool reservedTopName(const std::string& name) {
  return name == kStagedFolderName || name == kSwapJournalName || name == kBackupFolderName ||
         name.starts_with(kStagingPrefix) || name.starts_with(std::string(kSwapJournalName) + ".");
}

std::string journalText(const Journal& journal) {
  std::string text(kJournalTag);
  text += journal.confirmed ? "\nphase confirmed\n" : "\nphase installing\n";
  text += "version " + journal.plan.version + "\n";
  for (const SwapEntry& entry : journal.plan.entries) {
    text += (entry.replaces ? "replace " : "add ") + entry.path + "\n";
  }
  return text;
}

// A journal entry names a file below the program folder, nothing else.
bool safeEntryPath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  for (const auto& part : fs::path(path)) {
    if (part == ".." || part == "." || part.empty()) return false;
  }
  return true;
}

std::optional<Journal> readJournal(const fs::path& folder) {
  std::ifstream in(folder / kSwapJournalName, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  if (!std::getline(in, line) || line != kJournalTag) return std::nullopt;
  Journal journal;
  while (std::getline(in, line)) {
    if (line == "phase confirmed") {
      journal.confirmed = true;
    } else if (line.starts_with("version ")) {
      journal.plan.version = line.substr(8);
    } else if (line.starts_with("replace ") || line.starts_with("add ")) {
      const bool replaces = line.starts_with("replace ");
      std::string path = line.substr(replaces ? 8 : 4);
      if (!safeEntryPath(path)) return std::nullopt;
      journal.plan.entries.push_back({std::move(path), replaces});
    }
  }
  return journal;
}

// Replaces the journal in one rename, flushed before and after.
Outcome writeJournal(const fs::path& folder, const Journal& journal) {
  const fs::path temp = folder / (std::string(kSwapJournalName) + ".new");
  (void)removeFile(temp);
  if (const Outcome written = writeNewFileFlushed(temp, journalText(journal))) {
    return refused("cannot write", temp, *written);
  }
  if (const Outcome renamed = renameOver(temp, folder / kSwapJournalName)) {
    return refused("cannot rename", temp, *renamed);
  }
  if (flushPath(folder)) return fail("cannot flush " + folder.string());
  return std::nullopt;
}

Outcome removeTree(const fs::path& path) {
  std::error_code error;
  fs::remove_all(path, error);
  if (error) return fail("cannot remove " + path.string() + ": " + error.message());
  return std::nullopt;
}

// The folders that hold the plan's files, to flush once their entries changed.
std::set<fs::path> parentFolders(const fs::path& base, const SwapPlan& plan) {
  std::set<fs::path> folders{base};
  for (const SwapEntry& entry : plan.entries) folders.insert((base / entry.path).parent_path());
  return folders;
}

bool syncFolders(const std::set<fs::path>& folders) {
  bool ok = true;
  for (const fs::path& folder : folders) {
    if (present(folder)) ok = !flushPath(folder) && ok;
  }
  return ok;
}

Outcome stopped() {
  return fail(kStoppedBySteps);
}

// The journal's last steps: backups and tmp/ go, then the journal itself.
Outcome dropJournal(const fs::path& folder, StepLimit* limit) {
  StepLimit none;
  StepLimit& steps = limit ? *limit : none;
  if (!steps.take()) return stopped();
  if (Outcome why = removeTree(folder / kBackupFolderName)) return why;
  if (!steps.take()) return stopped();
  if (Outcome why = removeTree(folder / kStagedFolderName)) return why;
  if (!steps.take()) return stopped();
  if (const Outcome removed = removeFile(folder / kSwapJournalName)) {
    return refused("cannot remove", folder / kSwapJournalName, *removed);
  }
  if (flushPath(folder)) return fail("cannot flush " + folder.string());
  return std::nullopt;
}

}  // namespace

SwapPlan planSwap(const fs::path& programFolder, const std::string& version, std::string& error) {
  SwapPlan plan;
  plan.version = version;
  const fs::path staged = programFolder / kStagedFolderName;
  std::error_code ec;
  fs::recursive_directory_iterator it(staged, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(staged);
    const std::string path = relative.generic_string();
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (path == kReleaseMarkerName) continue;
    if (reservedTopName(relative.begin()->string()) || path.find('\n') != std::string::npos) {
      error = "the release holds a name the updater keeps for itself: " + path;
      return {};
    }
    if (fs::is_directory(status)) {
      const fs::file_status there = fs::symlink_status(programFolder / relative, ec);
      ec.clear();
      if (fs::exists(there) && !fs::is_directory(there)) {
        error = "the release has a folder where the program has a file: " + path;
        return {};
      }
      continue;
    }
    if (!fs::is_regular_file(status)) {
      error = "the release holds something other than files and folders: " + path;
      return {};
    }
    const fs::file_status there = fs::symlink_status(programFolder / relative, ec);
    ec.clear();
    if (fs::exists(there) && !fs::is_regular_file(there)) {
      error = "the release has a file where the program has something else: " + path;
      return {};
    }
    plan.entries.push_back({path, fs::exists(there)});
  }
  if (ec) {
    error = "cannot read " + staged.string() + ": " + ec.message();
    return {};
  }
  if (plan.entries.empty()) error = "the release holds no files";
  return plan;
}

Outcome installRelease(const fs::path& programFolder, const SwapPlan& plan, StepLimit* limit) {
  StepLimit none;
  StepLimit& steps = limit ? *limit : none;
  const fs::path backup = programFolder / kBackupFolderName;
  const fs::path staged = programFolder / kStagedFolderName;
  // Without a journal a backup folder is a leftover of nothing: start clean.
  if (Outcome why = removeTree(backup)) return why;
  if (!steps.take()) return stopped();
  if (Outcome why = writeJournal(programFolder, {false, plan})) return why;
  std::set<fs::path> made;
  auto makeParent = [&made](const fs::path& file) {
    const fs::path parent = file.parent_path();
    if (made.count(parent) != 0) return true;
    std::error_code error;
    fs::create_directories(parent, error);
    if (!error) made.insert(parent);
    return !error;
  };
  for (const SwapEntry& entry : plan.entries) {
    const fs::path target = programFolder / entry.path;
    if (!makeParent(target)) return fail("cannot create the folder of " + target.string());
    if (entry.replaces) {
      const fs::path kept = backup / entry.path;
      if (!makeParent(kept)) return fail("cannot create the folder of " + kept.string());
      if (!steps.take()) return stopped();
      if (const Outcome why = keepSecondName(target, kept)) {
        return refused("cannot keep", target, *why);
      }
    }
    if (!steps.take()) return stopped();
    if (const Outcome why = renameOver(staged / entry.path, target)) {
      return refused("cannot install", target, *why);
    }
  }
  if (!syncFolders(parentFolders(programFolder, plan)) ||
      !syncFolders(parentFolders(backup, plan))) {
    return fail("cannot flush the program folder");
  }
  return std::nullopt;
}

Outcome confirmRelease(const fs::path& programFolder, StepLimit* limit) {
  std::optional<Journal> journal = readJournal(programFolder);
  if (!journal) return fail("no update is being installed");
  StepLimit none;
  StepLimit& steps = limit ? *limit : none;
  if (!steps.take()) return stopped();
  journal->confirmed = true;
  if (Outcome why = writeJournal(programFolder, *journal)) return why;
  return dropJournal(programFolder, limit);
}

Outcome rollBackRelease(const fs::path& programFolder, StepLimit* limit) {
  const std::optional<Journal> journal = readJournal(programFolder);
  if (!journal) {
    if (present(programFolder / kSwapJournalName)) return fail("unreadable journal");
    return std::nullopt;
  }
  StepLimit none;
  StepLimit& steps = limit ? *limit : none;
  const fs::path backup = programFolder / kBackupFolderName;
  const fs::path staged = programFolder / kStagedFolderName;
  for (auto it = journal->plan.entries.rbegin(); it != journal->plan.entries.rend(); ++it) {
    const fs::path target = programFolder / it->path;
    if (it->replaces) {
      const fs::path kept = backup / it->path;
      if (!present(kept)) continue;  // never moved, or already back
      if (!steps.take()) return stopped();
      if (const Outcome why = renameOver(kept, target)) {
        return refused("cannot restore", target, *why);
      }
    } else if (!present(staged / it->path) && present(target)) {
      if (!steps.take()) return stopped();
      if (const Outcome why = removeFile(target)) return refused("cannot remove", target, *why);
    }
  }
  if (!syncFolders(parentFolders(programFolder, journal->plan))) {
    return fail("cannot flush the program folder");
  }
  return dropJournal(programFolder, limit);
}

Recovery recoverInterruptedUpdate(const fs::path& programFolder) {
  if (!present(programFolder / kSwapJournalName)) return Recovery::Nothing;
  const std::optional<Journal> journal = readJournal(programFolder);
  if (journal && journal->confirmed) {
    return dropJournal(programFolder, nullptr) ? Recovery::Failed : Recovery::Finished;
  }
  return rollBackRelease(programFolder) ? Recovery::Failed : Recovery::Undone;
}

}  // namespace varnik
