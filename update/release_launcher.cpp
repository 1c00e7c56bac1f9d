// release_launcher.cpp: the release's launcher given back from the top program.
#include "update/release_launcher.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>

#include "platform/files.h"
#include "platform/sha256.h"
#include "update/release_layout.h"
#include "update/release_manifest.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// The launcher's size and digest as the manifest's line "program <size> <digest> <name>" gives
// them. Read here rather than through parseManifest, whose file also checks signatures: that
// would tie the top program to the signature library's DLL, which lies in the version folder.
struct Listed {
  std::uint64_t size = 0;
  std::string sha256;
};

std::optional<Listed> listedLauncher(std::string_view text, std::string_view version) {
  const std::string versionLine = "\nversion " + std::string(version) + "\n";
  if (text.find(versionLine) == std::string_view::npos) return std::nullopt;
  const std::string ending = " " + std::string(kLauncherName);
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string_view::npos;
       at = end + 1) {
    std::string_view row = text.substr(at, end - at);
    if (!row.starts_with("program ") || !row.ends_with(ending)) continue;
    row.remove_prefix(8);
    row.remove_suffix(ending.size());
    const std::size_t space = row.find(' ');
    Listed listed;
    const auto [sizeEnd, error] = std::from_chars(row.data(), row.data() + space, listed.size);
    if (space == std::string_view::npos || error != std::errc{} || sizeEnd != row.data() + space ||
        row.size() - space - 1 != 64) {
      return std::nullopt;
    }
    listed.sha256 = row.substr(space + 1);
    return listed;
  }
  return std::nullopt;
}

}  // namespace

std::string completeReleaseLauncher(const fs::path& root, std::string_view version) {
  const fs::path release = versionFolder(root, version);
  const fs::path copy = release / kLauncherName;
  if (pathPresent(copy)) return {};
  std::ifstream in(release / kManifestName, std::ios::binary);
  std::string text(kMaxManifestBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  // The signature is not checked: nothing is taken on the manifest's word here, it only says
  // whether the program already running is the one the release names.
  const std::optional<Listed> listed = listedLauncher(text, version);
  if (!listed) return "version " + std::string(version) + " lists no launcher";
  const fs::path top = root / kGameName;
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(top, error)) ||
      fs::file_size(top, error) != listed->size || error ||
      sha256HexOfFile(top.string()) != listed->sha256) {
    return "the top program is not the launcher version " + std::string(version) + " lists";
  }
  if (const Outcome failed = keepSecondName(top, copy)) return failed->why;
  return flushPath(release) ? "cannot flush " + release.string() : std::string();
}

}  // namespace varnik
