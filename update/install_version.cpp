// install_version.cpp: check, record, switch, watch; confirm or go back.
#include "update/install_version.h"

#include <fstream>

#include "update/kill_point.h"
#include "update/release_layout.h"
#include "update/release_manifest.h"
#include "update/update_failure.h"
#include "update/version_folders.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readManifest(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(path, error))) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string text(kMaxManifestBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

void say(const InstallSteps& steps, const std::string& line) {
  if (steps.log) steps.log(line);
}

// The cause a file step's message names (a full disk, a folder that cannot be written), or
// nullopt when it names none.
std::optional<UpdateFailure> fileCause(const std::string& why) {
  const UpdateFailure cause = failureOfMessage(why, UpdateFailure::Refused);
  if (cause == UpdateFailure::Refused) return std::nullopt;
  return cause;
}

// The next start tells the player, with the cause when there is one. Writing it may fail on the
// very disk that is full; the log line stays.
void leaveNotice(const fs::path& root, const std::string& version,
                 std::optional<UpdateFailure> cause) {
  LaunchState state = readLaunchState(root);
  state.notice = version;
  if (cause) state.notice.cause = failureWord(*cause);
  writeLaunchState(root, state);
}

InstallResult refuse(const fs::path& root, const std::string& version, const std::string& why,
                     const InstallSteps& steps) {
  removeFolder(versionFolder(root, version));
  const std::optional<UpdateFailure> cause = fileCause(why);
  leaveNotice(root, version, cause);
  // A release that could not be read for want of room or rights is not a bad release.
  say(steps, (cause ? "could not install " + version + " (" + std::string(failureWord(*cause)) + ")"
                    : "refused " + version) +
                 ": " + why);
  return {InstallOutcome::Refused, why};
}

InstallResult fail(const fs::path& root, const std::string& version, const std::string& why,
                   const InstallSteps& steps) {
  const std::optional<UpdateFailure> cause = fileCause(why);
  if (!cause) {
    say(steps, "could not install " + version + ": " + why);
    return {InstallOutcome::Failed, why};
  }
  leaveNotice(root, version, cause);
  say(steps,
      "could not install " + version + " (" + std::string(failureWord(*cause)) + "): " + why);
  return {InstallOutcome::Failed, why};
}

}  // namespace

std::string verifyVersionFolder(const fs::path& folder, const std::string& version,
                                const InstallSteps& steps) {
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(folder, error))) return "no release is staged";
  const std::optional<std::string> text = readManifest(folder / kManifestName);
  if (!text) return "the release has no manifest";
  std::string why;
  const std::optional<ReleaseManifest> manifest =
      checkManifest(*text, steps.appKey, version, steps.publicKeyHex, steps.platform, why);
  if (!manifest) return why;
  if (why = verifyReleaseFolder(folder, *manifest); !why.empty()) return why;
  const std::optional<std::string> reported =
      steps.reportedVersion ? steps.reportedVersion(folder / kGameName) : std::nullopt;
  if (reported != version) {
    return "its game does not report version " + version +
           (reported ? " but " + reported->substr(0, kMaxVersionLength) : std::string());
  }
  return {};
}

InstallResult installVersion(const fs::path& root, const std::string& version,
                             const InstallSteps& steps) {
  if (!isVersionName(version)) {
    const std::string shown = version.substr(0, kMaxVersionLength);
    say(steps, "refused " + shown + ": not a version name");
    return {InstallOutcome::Refused, "not a version name"};
  }
  const std::optional<std::string> current = readCurrent(root);
  if (current == version) return fail(root, version, "it is the current version already", steps);
  if (readLaunchState(root).isFailed(version)) {
    return refuse(root, version, "it failed to come up before", steps);
  }
  if (std::string why = verifyVersionFolder(versionFolder(root, version), version, steps);
      !why.empty()) {
    return refuse(root, version, why, steps);
  }
  killPoint("verified");

  // A flat folder first becomes a versions folder running the same release, through its own
  // switch: the launcher renamed over the game at its top.
  std::string previous;
  if (current) {
    previous = *current;
  } else {
    const std::optional<std::string> running =
        steps.reportedVersion ? steps.reportedVersion(root / kGameName) : std::nullopt;
    if (!running || !isVersionName(*running)) {
      return fail(root, version, "the running version cannot be told", steps);
    }
    if (std::string why = linkFlatRelease(root, *running); !why.empty()) {
      return fail(root, version, why, steps);
    }
    previous = *running;
  }
  killPoint("linked");
  if (topIsGame(root)) {
    if (std::string why = installLauncher(root, version); !why.empty()) {
      return fail(root, version, why, steps);
    }
  }
  killPoint("launcher");

  LaunchState state = readLaunchState(root);
  state.trial = version;
  state.starts = 0;
  state.previous = previous;
  state.notice.clear();
  if (std::string why = writeLaunchState(root, state); !why.empty()) {
    return fail(root, version, why, steps);
  }
  killPoint("recorded");
  if (std::string why = switchCurrent(root, version); !why.empty()) {
    return fail(root, version, why, steps);
  }
  killPoint("switched");

  TrialOutcome trial =
      steps.watchTrial ? steps.watchTrial(root / kGameName) : TrialOutcome{false, "no trial"};
  if (!trial.confirmed) {
    // The launcher records a confirmation before it reports it: one that came as the watch
    // ended counts.
    const LaunchState now = readLaunchState(root);
    trial.confirmed =
        readCurrent(root) == version && now.trial != version && !now.isFailed(version);
  }
  if (!trial.confirmed) {
    if (std::string why = writeLaunchState(root, failedState(readLaunchState(root), version));
        !why.empty()) {
      return fail(root, version, why, steps);
    }
    killPoint("given-up");
    if (std::string why = switchCurrent(root, previous); !why.empty()) {
      return fail(root, version, why, steps);
    }
    removeFolder(versionFolder(root, version));
    dropFlatLeftovers(root, previous);
    say(steps, "rolled back " + version + ": " + trial.reason);
    return {InstallOutcome::RolledBack, trial.reason};
  }
  killPoint("confirmed");
  std::string cleanup = installLauncher(root, version);
  if (cleanup.empty()) cleanup = removeOtherVersions(root, {version, previous});
  if (cleanup.empty()) cleanup = dropFlatLeftovers(root, previous);
  say(steps, "installed " + version + (cleanup.empty() ? "" : " (cleanup: " + cleanup + ")"));
  return {InstallOutcome::Installed, {}};
}

}  // namespace varnik
