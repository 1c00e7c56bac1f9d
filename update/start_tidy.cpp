// start_tidy.cpp: removal of leftovers and the notice, under the update lock.
#include "update/start_tidy.h"

#include "platform/files.h"
#include "platform/update_lock.h"
#include "update/release_layout.h"
#include "update/staging.h"
#include "update/version_folders.h"

namespace varnik {

namespace fs = std::filesystem;

std::string tidyVersionsLocked(const fs::path& root) {
  const LaunchState state = readLaunchState(root);
  std::vector<std::string> keep{state.previous, state.trial};
  const std::optional<std::string> current = readCurrent(root);
  if (current) keep.push_back(*current);
  std::string why = removeOtherVersions(root, keep);
  // What the updater that swapped files in place used: a staged tmp/ and its staging folders.
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(root / kStagedFolderName, error))) {
    if (std::string more = removeFolder(root / kStagedFolderName); why.empty()) why = more;
  }
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (!it->path().filename().string().starts_with(kStagingPrefix)) continue;
    if (std::string more = removeFolder(it->path()); why.empty()) why = more;
  }
  // A launcher replaced while it ran, set aside; it has long ended by now.
  if (pathPresent(replacedLauncherPath(root))) {
    if (const Outcome failed = removeFile(replacedLauncherPath(root)); failed && why.empty()) {
      why = failed->why;
    }
  }
  if (!current && fs::is_empty(versionsFolder(root), error) && !error) {
    fs::remove(versionsFolder(root), error);
  }
  return why;
}

std::string tidyVersions(const fs::path& root) {
  const std::optional<UpdateLock> lock = UpdateLock::tryAcquire(root);
  if (!lock) return {};
  return tidyVersionsLocked(root);
}

std::optional<std::string> takeNotInstalledNotice(const fs::path& root, std::string* cause) {
  const std::optional<UpdateLock> lock = UpdateLock::tryAcquire(root);
  if (!lock) return std::nullopt;
  LaunchState state = readLaunchState(root);
  if (state.notice.empty()) return std::nullopt;
  const Notice notice = state.notice;
  state.notice.clear();
  if (!writeLaunchState(root, state).empty()) return std::nullopt;  // said once, or not at all
  if (cause != nullptr) *cause = notice.cause;
  return notice.version;
}

bool failedBefore(const fs::path& root, const std::string& version) {
  return readLaunchState(root).isFailed(version);
}

}  // namespace varnik
