// stage_version.h: the companion's last step: an unpacked release is checked against its
// signed manifest and its game's --version, and only then named versions/<version>.
#pragma once

#include <filesystem>
#include <string>

#include "update/install_version.h"
#include "update/update_failure.h"

namespace varnik {

struct StageResult {
  bool ok = false;
  UpdateFailure failure = UpdateFailure::Refused;
  std::string why;
};

// `unpacked` lies in a staging folder in versions/ (see makeVersionStaging). Call with the
// update lock held.
StageResult stageVersion(const std::filesystem::path& unpacked, const std::filesystem::path& root,
                         const std::string& version, const InstallSteps& steps);

}  // namespace varnik
