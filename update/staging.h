// staging.h: what an update keeps in the program folder, shared by the companion that stages a
// release, the updater that installs it and the game that starts either.
//
//   tmp/                 a complete, verified release, ready to be installed
//   tmp/.varnik-release  written last before tmp/ gets its name: the release's version and digest
//   .staging-XXXXXX/     a private folder (0700) a release is downloaded and unpacked in
// Whoever stages or installs a release holds the update lock (platform/update_lock.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace varnik {

inline constexpr const char* kStagedFolderName = "tmp";
inline constexpr const char* kReleaseMarkerName = ".varnik-release";
inline constexpr const char* kStagingPrefix = ".staging-";

// The game starts the updater with its own process id in this variable (platform/process.h's
// currentProcessId), and the updater waits for that process to end before it touches a file.
inline constexpr const char* kUpdateFromPidVariable = "VARNIK_UPDATE_FROM_PID";

// Removes a staged tmp/ and the staging folders earlier runs left behind. Fails when tmp is a
// symbolic link or anything cannot be removed. Call with the lock held.
Outcome clearStaleStaging(const std::filesystem::path& programFolder);

// A fresh private staging folder inside the program folder; nullopt when it cannot be made.
std::optional<std::filesystem::path> makeStagingFolder(const std::filesystem::path& programFolder);

// Flushes the unpacked release in `release` to disk, marks it complete with markerText, and
// gives it the name tmp/ in one rename.
Outcome publishStagedRelease(const std::filesystem::path& release,
                             const std::filesystem::path& programFolder,
                             const std::string& markerText);

// The marker text of the staged release, or nullopt when tmp/ holds no marked release (or is
// not a real folder).
std::optional<std::string> readReleaseMarker(const std::filesystem::path& programFolder);

// The marker's text for a release, and the version read back from one.
std::string releaseMarkerText(const std::string& version, const std::string& sha256);
std::string markerVersion(const std::string& markerText);

// The archive's file name: the last "/"-separated segment of the address without its query or
// fragment, or the whole address when it has no "/". Empty for a name that is empty, "." or
// "..", or holds "\" or a NUL.
std::optional<std::string> archiveFileName(std::string_view url);

}  // namespace varnik
