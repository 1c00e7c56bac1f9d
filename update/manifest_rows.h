// manifest_rows.h: a release manifest's program rows, read without checking its signature. The
// launcher reads them at a start (is the version whole? is the top program the release's
// launcher?); it must not need the signature library, whose DLL lies in the version folder on
// Windows. Nothing read here is trusted: the install checked the signature and every digest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// One row "program <size> <64 hex digits> <path>"; the views point into the manifest's text.
struct ListedProgram {
  std::uint64_t size = 0;
  std::string_view sha256;
  std::string_view path;
};

// The text of versions/<v>/varnik-release.manifest in `release`, sized by the file (at most
// the manifest limit); "" when there is none.
std::string readManifestText(const std::filesystem::path& release);

// Every program row of the text, in order; nullopt when one is damaged.
std::optional<std::vector<ListedProgram>> listedPrograms(std::string_view text);

}  // namespace varnik
