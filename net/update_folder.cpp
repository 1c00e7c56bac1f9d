// update_folder.cpp: the update's files in the program folder, and the lock over them.
#include "net/update_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace varnik {

namespace fs = std::filesystem;

std::optional<UpdateLock> UpdateLock::tryAcquire(const fs::path& programFolder) {
  const int fd = ::open(programFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return UpdateLock(fd);
}

UpdateLock::UpdateLock(UpdateLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

UpdateLock::~UpdateLock() {
  if (m_fd >= 0) ::close(m_fd);
}

std::string clearStaleStaging(const fs::path& programFolder) {
  const fs::path staged = programFolder / kStagedFolderName;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(staged, error);
  if (fs::is_symlink(status)) return staged.string() + " is a symbolic link";
  if (fs::exists(status)) {
    fs::remove_all(staged, error);
    if (error) return "cannot remove " + staged.string() + ": " + error.message();
  }
  for (fs::directory_iterator it(programFolder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->path().filename().string().starts_with(kStagingPrefix)) continue;
    std::error_code removeError;
    fs::remove_all(it->path(), removeError);
    if (removeError) return "cannot remove " + it->path().string() + ": " + removeError.message();
  }
  if (error) return "cannot read " + programFolder.string() + ": " + error.message();
  return {};
}

std::optional<fs::path> makeStagingFolder(const fs::path& programFolder) {
  std::string pattern = (programFolder / (std::string(kStagingPrefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;  // mode 0700
  return fs::path(pattern);
}

std::string publishStagedRelease(const fs::path& release, const fs::path& programFolder,
                                 const std::string& markerText) {
  // One syncfs writes every unpacked file out; the marker then says they are all there.
  const int folderFd = ::open(release.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return "cannot open " + release.string();
  const bool synced = ::syncfs(folderFd) == 0;
  ::close(folderFd);
  if (!synced) return "cannot flush the unpacked files to disk";
  if (!writeFileSynced(release / kReleaseMarkerName, markerText) || !syncPath(release)) {
    return "cannot mark the release complete";
  }
  // The release folder is 0700 like its parent; the installed folders get the usual mode.
  ::chmod(release.c_str(), 0755);
  const fs::path staged = programFolder / kStagedFolderName;
  if (::rename(release.c_str(), staged.c_str()) != 0) {
    return "cannot move the release to " + staged.string() + ": " + std::strerror(errno);
  }
  if (!syncPath(programFolder)) return "cannot flush " + programFolder.string();
  return {};
}

std::optional<std::string> readReleaseMarker(const fs::path& programFolder) {
  const fs::path staged = programFolder / kStagedFolderName;
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(staged, error))) return std::nullopt;
  const fs::path marker = staged / kReleaseMarkerName;
  if (!fs::is_regular_file(fs::symlink_status(marker, error))) return std::nullopt;
  std::ifstream in(marker, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) return std::nullopt;
  return text.str();
}

std::string releaseMarkerText(const std::string& version, const std::string& sha256) {
  // The version comes from the network: one line of printable text, whatever it holds.
  std::string line = version;
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return "version " + line + "\nsha256 " + sha256 + "\n";
}

std::string markerVersion(const std::string& markerText) {
  std::istringstream in(markerText);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("version ")) return line.substr(8);
  }
  return {};
}

bool writeFileSynced(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                  ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

bool syncPath(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace varnik
