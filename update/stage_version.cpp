// stage_version.cpp: check, then name.
#include "update/stage_version.h"

#include "update/release_layout.h"
#include "update/version_folders.h"

namespace varnik {

StageResult stageVersion(const std::filesystem::path& unpacked, const std::filesystem::path& root,
                         const std::string& version, const InstallSteps& steps) {
  if (!isVersionName(version)) return {false, UpdateFailure::Refused, "not a version name"};
  if (readLaunchState(root).isFailed(version)) {
    return {false, UpdateFailure::Refused, "version " + version + " failed here before"};
  }
  if (readCurrent(root) == version) {
    return {false, UpdateFailure::Refused, "version " + version + " is the current one"};
  }
  if (std::string why = verifyVersionFolder(unpacked, version, steps); !why.empty()) {
    return {false, UpdateFailure::Refused, why};
  }
  if (std::string why = publishVersion(unpacked, root, version); !why.empty()) {
    return {false, failureOfMessage(why, UpdateFailure::NotWritable), why};
  }
  return {true, UpdateFailure::Refused, {}};
}

}  // namespace varnik
