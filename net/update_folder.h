// update_folder.h: what an update keeps in the program folder, shared by the companion that
// stages a release, the updater that installs it and the game that starts either.
//
//   tmp/                 a complete, verified release, ready to be installed
//   tmp/.varnik-release  written last before tmp/ gets its name: the release's version and digest
//   .staging-XXXXXX/     a private folder (0700) a release is downloaded and unpacked in
// Whoever stages or installs a release holds a lock (flock) on the program folder itself, so
// that taking it leaves nothing behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varnik {

inline constexpr const char* kStagedFolderName = "tmp";
inline constexpr const char* kReleaseMarkerName = ".varnik-release";
inline constexpr const char* kStagingPrefix = ".staging-";

// One update at a time per program folder. The kernel drops the lock when its holder dies,
// so a crash never leaves a stale one; children never inherit it.
class UpdateLock {
 public:
  // Empty when another process holds it or the folder cannot be opened.
  static std::optional<UpdateLock> tryAcquire(const std::filesystem::path& programFolder);

  UpdateLock(UpdateLock&& other) noexcept;
  UpdateLock& operator=(UpdateLock&& other) = delete;
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  ~UpdateLock();

 private:
  explicit UpdateLock(int fd) : m_fd(fd) {}
  int m_fd = -1;
};

// Removes a staged tmp/ and the staging folders earlier runs left behind. Fails (with the
// reason) when tmp is a symbolic link or anything cannot be removed. Call with the lock held.
std::string clearStaleStaging(const std::filesystem::path& programFolder);

// A fresh private staging folder inside the program folder; nullopt when it cannot be made.
std::optional<std::filesystem::path> makeStagingFolder(const std::filesystem::path& programFolder);

// Flushes the unpacked release in `release` to disk, marks it complete with markerText, and
// gives it the name tmp/ in one rename. "" on success, else why it failed.
std::string publishStagedRelease(const std::filesystem::path& release,
                                 const std::filesystem::path& programFolder,
                                 const std::string& markerText);

// The marker text of the staged release, or nullopt when tmp/ holds no marked release (or is
// not a real folder).
std::optional<std::string> readReleaseMarker(const std::filesystem::path& programFolder);

// The marker's text for a release, and the version read back from one.
std::string releaseMarkerText(const std::string& version, const std::string& sha256);
std::string markerVersion(const std::string& markerText);

// Creates a new file (never over an existing one or through a symbolic link) holding text,
// flushed to disk before it is closed; false on failure.
bool writeFileSynced(const std::filesystem::path& path, const std::string& text);

// fsync of a file or folder by path; false on failure.
bool syncPath(const std::filesystem::path& path);

}  // namespace varnik
