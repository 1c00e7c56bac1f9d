// manifest_rows.cpp: the program rows of a manifest's text.
#include "update/manifest_rows.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "update/release_layout.h"
#include "update/release_manifest.h"  // kMaxManifestBytes only: no signature code is linked

namespace varnik {
namespace {

constexpr std::size_t kDigestDigits = 64;

}  // namespace

std::string readManifestText(const std::filesystem::path& release) {
  const std::filesystem::path file = release / kManifestName;
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  // Sized by the file: a start reads a kilobyte, not the limit.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  std::string text(
      error ? kMaxManifestBytes
            : static_cast<std::size_t>(std::min<std::uintmax_t>(size, kMaxManifestBytes)),
      '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

std::optional<std::vector<ListedProgram>> listedPrograms(std::string_view text) {
  std::vector<ListedProgram> rows;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string_view::npos;
       at = end + 1) {
    std::string_view row = text.substr(at, end - at);
    if (!row.starts_with("program ")) continue;
    row.remove_prefix(8);
    ListedProgram listed;
    const auto [sizeEnd, parsed] =
        std::from_chars(row.data(), row.data() + row.size(), listed.size);
    const auto digits = static_cast<std::size_t>(sizeEnd - row.data());
    if (parsed != std::errc{} || row.size() < digits + kDigestDigits + 2 || row[digits] != ' ' ||
        row[digits + kDigestDigits + 1] != ' ') {
      return std::nullopt;
    }
    listed.sha256 = row.substr(digits + 1, kDigestDigits);
    listed.path = row.substr(digits + kDigestDigits + 2);
    rows.push_back(listed);
  }
  return rows;
}

}  // namespace varnik
