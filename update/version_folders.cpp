// version_folders.cpp: the file steps over versions/, current and launch-state, through
// platform/files.h and the standard library.
#include "update/version_folders.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "update/release_layout.h"
#include "update/staging.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxSmallFile = 64 * 1024;

bool isRegular(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(fs::symlink_status(path, error));
}

// A small file's text, never through a link; nullopt when it is missing.
std::optional<std::string> readSmallFile(const fs::path& path) {
  if (!isRegular(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(kMaxSmallFile, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

bool flushed(const fs::path& path) {
  return !flushPath(path);
}

// Two names of one file (regular files, no links followed).
bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return isRegular(a) && isRegular(b) && fs::equivalent(a, b, error) && !error;
}

bool sameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  if (!x || !y) return false;
  return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

std::string whyNot(const Outcome& outcome) {
  return outcome ? outcome->why : std::string();
}

// A second name for `from` at `to` (a flushed copy where the file system has no hard links).
std::string linkOrCopy(const fs::path& from, const fs::path& to) {
  if (pathPresent(to)) {
    if (std::string why = whyNot(removeFile(to)); !why.empty()) return why;
  }
  return whyNot(keepSecondName(from, to));
}

// Names at a flat folder's top that are the folder's bookkeeping, never release files.
bool bookkeepingName(const std::string& name) {
  return name == kCurrentName || name == kLaunchStateName || name == kVersionsName ||
         name == kStagedFolderName || name.starts_with('.') || name.ends_with(".new");
}

// Renames `from` over `to`, which may be a running program. Windows lets a running program's
// file be renamed but not replaced: there it goes aside first (an earlier one there is removed,
// unless that still runs too), and comes back should the new one not get in.
std::string replaceRunning(const fs::path& from, const fs::path& to, const fs::path& aside) {
  const std::string why = whyNot(renameOver(from, to));
  if (why.empty()) return {};
  if (pathPresent(aside)) removeFile(aside);
  if (!whyNot(renameOver(to, aside)).empty()) return why;
  if (std::string moved = whyNot(renameOver(from, to)); !moved.empty()) {
    renameOver(aside, to);
    return moved;
  }
  return {};
}

}  // namespace

std::string replaceFileDurably(const fs::path& path, std::string_view text) {
  const fs::path temp = path.parent_path() / temporaryName(path.filename().string());
  if (pathPresent(temp)) removeFile(temp);
  if (std::string why = whyNot(writeNewFileFlushed(temp, text)); !why.empty()) return why;
  if (std::string why = whyNot(renameOver(temp, path)); !why.empty()) {
    removeFile(temp);
    return why;
  }
  return flushed(path.parent_path()) ? std::string()
                                     : "cannot flush " + path.parent_path().string();
}

std::optional<std::string> readCurrent(const fs::path& root) {
  std::optional<std::string> text = readSmallFile(root / kCurrentName);
  if (!text) return std::nullopt;
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
  if (!isVersionName(*text)) return std::nullopt;
  return text;
}

std::string switchCurrent(const fs::path& root, std::string_view version) {
  if (!isVersionName(version)) return "not a version name: " + std::string(version);
  return replaceFileDurably(root / kCurrentName, std::string(version) + "\n");
}

LaunchState readLaunchState(const fs::path& root) {
  const std::optional<std::string> text = readSmallFile(root / kLaunchStateName);
  return text ? parseLaunchState(*text) : LaunchState{};
}

std::string writeLaunchState(const fs::path& root, const LaunchState& state) {
  return replaceFileDurably(root / kLaunchStateName, formatLaunchState(state));
}

std::vector<std::string> installedVersions(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code error;
  for (fs::directory_iterator it(versionsFolder(root), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    if (isVersionName(name) && it->is_directory(ignored) && !it->is_symlink(ignored)) {
      out.push_back(name);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool topIsGame(const fs::path& root) {
  const std::optional<std::string> current = readCurrent(root);
  if (!current) return true;
  return sameFile(root / kGameName, versionFolder(root, *current) / kGameName);
}

std::string linkFlatRelease(const fs::path& root, std::string_view version) {
  const std::optional<fs::path> staging = makeVersionStaging(root);
  if (!staging) return "cannot make a staging folder in " + versionsFolder(root).string();
  std::string why;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path relative = it->path().lexically_relative(root);
    if (it.depth() == 0 && bookkeepingName(relative.string())) {
      if (it->is_directory(error) && !it->is_symlink(error)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_symlink(error)) continue;
    if (it->is_directory(error)) {
      fs::create_directories(*staging / relative, error);
    } else if (isRegular(it->path())) {
      why = linkOrCopy(it->path(), *staging / relative);
    }
    if (!why.empty()) break;
  }
  if (why.empty() && error) why = "cannot read " + root.string() + ": " + error.message();
  if (why.empty()) why = publishVersion(*staging, root, version);
  if (!why.empty()) {
    removeFolder(*staging);
    return why;
  }
  return switchCurrent(root, version);
}

std::string installLauncher(const fs::path& root, std::string_view version) {
  const fs::path launcher = versionFolder(root, version) / kLauncherName;
  const fs::path top = root / kGameName;
  if (!isRegular(launcher)) return "version " + std::string(version) + " has no launcher";
  if (sameFile(launcher, top) || sameBytes(launcher, top)) return {};
  const fs::path temp = root / temporaryName(kGameName);
  if (std::string why = linkOrCopy(launcher, temp); !why.empty()) return why;
  std::error_code error;
  fs::permissions(temp,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  error);
  if (std::string why = replaceRunning(temp, top, replacedLauncherPath(root)); !why.empty()) {
    removeFile(temp);
    return why;
  }
  return flushed(root) ? std::string() : "cannot flush " + root.string();
}

fs::path replacedLauncherPath(const fs::path& root) {
  return root / ("." + std::string(kGameName) + ".old");
}

std::string dropFlatLeftovers(const fs::path& root, std::string_view version) {
  // Only once the launcher stands at the top: before, the flat files are the running release.
  if (topIsGame(root)) return {};
  const fs::path release = versionFolder(root, version);
  std::error_code error;
  std::vector<fs::path> drop;
  std::vector<fs::path> folders;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path relative = it->path().lexically_relative(root);
    if (it.depth() == 0 && (relative == kGameName || bookkeepingName(relative.string()))) {
      if (it->is_directory(error) && !it->is_symlink(error)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(error) && !it->is_symlink(error)) {
      folders.push_back(it->path());
    } else if (sameFile(it->path(), release / relative)) {
      drop.push_back(it->path());
    }
  }
  if (error) return "cannot read " + root.string() + ": " + error.message();
  for (const fs::path& path : drop) {
    if (std::string why = whyNot(removeFile(path)); !why.empty()) return why;
  }
  // Folders the flat release brought go once they are empty, deepest first.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    if (fs::is_empty(*it, error)) fs::remove(*it, error);
  }
  return drop.empty() || flushed(root) ? std::string() : "cannot flush " + root.string();
}

std::string removeFolder(const fs::path& folder) {
  std::error_code error;
  fs::remove_all(folder, error);
  if (error) return "cannot remove " + folder.string() + ": " + error.message();
  flushed(folder.parent_path());
  return {};
}

std::string removeOtherVersions(const fs::path& root, const std::vector<std::string>& keep) {
  std::error_code error;
  std::vector<fs::path> drop;
  for (fs::directory_iterator it(versionsFolder(root), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(kVersionStagingPrefix) ||
        (isVersionName(name) && std::find(keep.begin(), keep.end(), name) == keep.end())) {
      drop.push_back(it->path());
    }
  }
  for (const fs::path& path : drop) {
    if (std::string why = removeFolder(path); !why.empty()) return why;
  }
  return {};
}

std::optional<fs::path> makeVersionStaging(const fs::path& root) {
  std::error_code error;
  // Everything below versions/ must stay inside the folder: never through a link.
  if (fs::is_symlink(fs::symlink_status(versionsFolder(root), error))) return std::nullopt;
  fs::create_directories(versionsFolder(root), error);
  if (error) return std::nullopt;
  return makePrivateFolder(versionsFolder(root), kVersionStagingPrefix);
}

std::string publishVersion(const fs::path& staged, const fs::path& root, std::string_view version) {
  if (!isVersionName(version)) return "not a version name: " + std::string(version);
  if (std::string why = whyNot(flushTree(staged)); !why.empty()) return why;
  openFolderToReaders(staged);
  const fs::path target = versionFolder(root, version);
  if (readCurrent(root) == std::string(version)) {
    return "version " + std::string(version) + " is the current one";
  }
  std::error_code error;
  if (fs::exists(fs::symlink_status(target, error))) {
    if (std::string why = removeFolder(target); !why.empty()) return why;
  }
  if (std::string why = whyNot(renameOver(staged, target)); !why.empty()) return why;
  return flushed(versionsFolder(root)) ? std::string()
                                       : "cannot flush " + versionsFolder(root).string();
}

}  // namespace varnik
