// release_swap.cpp: the journalled swap of the program's files.
#include "updater/release_swap.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "net/update_folder.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalTag = "varnik-swap 1";

struct Journal {
  bool confirmed = false;
  SwapPlan plan;
};

bool present(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string systemError(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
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
std::string writeJournal(const fs::path& folder, const Journal& journal) {
  const fs::path temp = folder / (std::string(kSwapJournalName) + ".new");
  ::unlink(temp.c_str());
  if (!writeFileSynced(temp, journalText(journal))) return systemError("cannot write", temp);
  if (::rename(temp.c_str(), (folder / kSwapJournalName).c_str()) != 0) {
    return systemError("cannot rename", temp);
  }
  if (!syncPath(folder)) return "cannot flush " + folder.string();
  return {};
}

std::string removeTree(const fs::path& path) {
  std::error_code error;
  fs::remove_all(path, error);
  return error ? "cannot remove " + path.string() + ": " + error.message() : std::string();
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
    if (present(folder)) ok = syncPath(folder) && ok;
  }
  return ok;
}

const std::string kStopped = "stopped";

// The journal's last steps: backups and tmp/ go, then the journal itself.
std::string dropJournal(const fs::path& folder, StepLimit* limit) {
  StepLimit none;
  StepLimit& steps = limit ? *limit : none;
  if (!steps.take()) return kStopped;
  if (auto why = removeTree(folder / kBackupFolderName); !why.empty()) return why;
  if (!steps.take()) return kStopped;
  if (auto why = removeTree(folder / kStagedFolderName); !why.empty()) return why;
  if (!steps.take()) return kStopped;
  if (::unlink((folder / kSwapJournalName).c_str()) != 0) {
    return systemError("cannot remove", folder / kSwapJournalName);
  }
  return syncPath(folder) ? std::string() : "cannot flush " + folder.string();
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

std::string installRelease(const fs::path& programFolder, const SwapPlan& plan, StepLimit* limit) {
  StepLimit none;
  StepLimit& steps = limit ? *limit : none;
  const fs::path backup = programFolder / kBackupFolderName;
  const fs::path staged = programFolder / kStagedFolderName;
  // Without a journal a backup folder is a leftover of nothing: start clean.
  if (auto why = removeTree(backup); !why.empty()) return why;
  if (!steps.take()) return kStopped;
  if (auto why = writeJournal(programFolder, {false, plan}); !why.empty()) return why;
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
    if (!makeParent(target)) return "cannot create the folder of " + target.string();
    if (entry.replaces) {
      const fs::path kept = backup / entry.path;
      if (!makeParent(kept)) return "cannot create the folder of " + kept.string();
      if (!steps.take()) return kStopped;
      if (::link(target.c_str(), kept.c_str()) != 0 && errno != EEXIST) {
        return systemError("cannot keep", target);
      }
    }
    if (!steps.take()) return kStopped;
    if (::rename((staged / entry.path).c_str(), target.c_str()) != 0) {
      return systemError("cannot install", target);
    }
  }
  if (!syncFolders(parentFolders(programFolder, plan)) ||
      !syncFolders(parentFolders(backup, plan))) {
    return "cannot flush the program folder";
  }
  return {};
}

std::string confirmRelease(const fs::path& programFolder, StepLimit* limit) {
  std::optional<Journal> journal = readJournal(programFolder);
  if (!journal) return "no update is being installed";
  StepLimit none;
  StepLimit& steps = limit ? *limit : none;
  if (!steps.take()) return kStopped;
  journal->confirmed = true;
  if (auto why = writeJournal(programFolder, *journal); !why.empty()) return why;
  return dropJournal(programFolder, limit);
}

std::string rollBackRelease(const fs::path& programFolder, StepLimit* limit) {
  const std::optional<Journal> journal = readJournal(programFolder);
  if (!journal) return present(programFolder / kSwapJournalName) ? "unreadable journal" : "";
  StepLimit none;
  StepLimit& steps = limit ? *limit : none;
  const fs::path backup = programFolder / kBackupFolderName;
  const fs::path staged = programFolder / kStagedFolderName;
  for (auto it = journal->plan.entries.rbegin(); it != journal->plan.entries.rend(); ++it) {
    const fs::path target = programFolder / it->path;
    if (it->replaces) {
      const fs::path kept = backup / it->path;
      if (!present(kept)) continue;  // never moved, or already back
      if (!steps.take()) return kStopped;
      if (::rename(kept.c_str(), target.c_str()) != 0) return systemError("cannot restore", target);
    } else if (!present(staged / it->path) && present(target)) {
      if (!steps.take()) return kStopped;
      if (::unlink(target.c_str()) != 0) return systemError("cannot remove", target);
    }
  }
  if (!syncFolders(parentFolders(programFolder, journal->plan))) {
    return "cannot flush the program folder";
  }
  return dropJournal(programFolder, limit);
}

Recovery recoverInterruptedUpdate(const fs::path& programFolder) {
  if (!present(programFolder / kSwapJournalName)) return Recovery::Nothing;
  const std::optional<Journal> journal = readJournal(programFolder);
  if (journal && journal->confirmed) {
    return dropJournal(programFolder, nullptr).empty() ? Recovery::Finished : Recovery::Failed;
  }
  return rollBackRelease(programFolder).empty() ? Recovery::Undone : Recovery::Failed;
}

}  // namespace varnik
