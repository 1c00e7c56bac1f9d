// staging.cpp: the update's files in the program folder.
#include "update/staging.h"

#include <fstream>
#include <sstream>

#include "platform/files.h"

namespace varnik {

namespace fs = std::filesystem;

Outcome clearStaleStaging(const fs::path& programFolder) {
  const fs::path staged = programFolder / kStagedFolderName;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(staged, error);
  if (fs::is_symlink(status)) return fail(staged.string() + " is a symbolic link");
  if (fs::exists(status)) {
    fs::remove_all(staged, error);
    if (error) return fail("cannot remove " + staged.string() + ": " + error.message());
  }
  for (fs::directory_iterator it(programFolder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->path().filename().string().starts_with(kStagingPrefix)) continue;
    std::error_code removeError;
    fs::remove_all(it->path(), removeError);
    if (removeError) {
      return fail("cannot remove " + it->path().string() + ": " + removeError.message());
    }
  }
  if (error) return fail("cannot read " + programFolder.string() + ": " + error.message());
  return std::nullopt;
}

std::optional<fs::path> makeStagingFolder(const fs::path& programFolder) {
  return makePrivateFolder(programFolder, kStagingPrefix);
}

Outcome publishStagedRelease(const fs::path& release, const fs::path& programFolder,
                             const std::string& markerText) {
  if (!fs::is_directory(release)) return fail("cannot open " + release.string());
  // One flush writes every unpacked file out; the marker then says they are all there.
  if (flushTree(release)) return fail("cannot flush the unpacked files to disk");
  if (writeNewFileFlushed(release / kReleaseMarkerName, markerText) || flushPath(release)) {
    return fail("cannot mark the release complete");
  }
  // The release folder is private like its parent; the installed folders get the usual mode.
  openFolderToReaders(release);
  const fs::path staged = programFolder / kStagedFolderName;
  if (const Outcome moved = renameOver(release, staged)) {
    return fail("cannot move the release to " + staged.string() + ": " + moved->why);
  }
  if (flushPath(programFolder)) return fail("cannot flush " + programFolder.string());
  return std::nullopt;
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

std::optional<std::string> archiveFileName(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = url.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(name);
}

}  // namespace varnik
