// release_check.cpp: the manifest's program rows against the version folder.
#include "update/release_check.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "update/release_layout.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kManifestLimit = 1024 * 1024;  // as the manifest's own reader allows

// "" when path is a regular file (of `size` bytes, unless size is negative), else why not.
std::string fileProblem(const fs::path& path, std::string_view name, std::int64_t size) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return "its " + std::string(name) + " is missing";
  if (!fs::is_regular_file(status)) return "its " + std::string(name) + " is no file";
  if (size < 0) return {};
  const std::uintmax_t found = fs::file_size(path, error);
  if (error || found != static_cast<std::uintmax_t>(size)) {
    return "its " + std::string(name) + " has " + std::to_string(found) + " bytes, not " +
           std::to_string(size);
  }
  return {};
}

}  // namespace

std::string releaseNotWhole(const fs::path& root, std::string_view version) {
  const fs::path folder = versionFolder(root, version);
  std::ifstream in(folder / kManifestName, std::ios::binary);
  std::string text;
  if (in) {
    // Sized by the file: a start reads a kilobyte, not the limit.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(folder / kManifestName, error);
    text.resize(error ? kManifestLimit
                      : static_cast<std::size_t>(std::min<std::uintmax_t>(size, kManifestLimit)));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  bool gameListed = false;
  // Rows "program <size> <64 hex digits> <path>"; the signature was checked at the install.
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string_view row = std::string_view(text).substr(at, end - at);
    if (!row.starts_with("program ")) continue;
    row.remove_prefix(8);
    std::int64_t size = -1;
    const auto [sizeEnd, parsed] = std::from_chars(row.data(), row.data() + row.size(), size);
    const std::size_t digits = static_cast<std::size_t>(sizeEnd - row.data());
    if (parsed != std::errc{} || size < 0 || row.size() < digits + 66 || row[digits] != ' ' ||
        row[digits + 65] != ' ') {
      return "its manifest is damaged";
    }
    const std::string_view name = row.substr(digits + 66);
    const fs::path path = folder / fs::path(std::u8string(name.begin(), name.end()));
    std::error_code error;
    if (name == kLauncherName && !fs::exists(path, error)) continue;
    if (std::string why = fileProblem(path, name, size); !why.empty()) return why;
    gameListed = gameListed || name == kGameName;
  }
  return gameListed ? std::string() : fileProblem(folder / kGameName, kGameName, -1);
}

}  // namespace varnik
