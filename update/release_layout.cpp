// release_layout.cpp: version names and where a program lies.
#include "update/release_layout.h"

#include <charconv>
#include <system_error>

namespace varnik {

namespace fs = std::filesystem;

std::string temporaryName(std::string_view name) {
  return "." + std::string(name) + ".new";
}

bool isVersionName(std::string_view version) {
  return version.size() <= kMaxVersionLength && isDottedVersion(version);
}

bool isDottedVersion(std::string_view version) {
  if (version.empty()) return false;
  std::size_t digits = 0;
  for (char c : version) {
    if (c == '.') {
      if (digits == 0) return false;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      if (++digits > 9) return false;
    } else {
      return false;
    }
  }
  return digits > 0;
}

int compareVersions(std::string_view a, std::string_view b) {
  auto next = [](std::string_view& text) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    long value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    return value;
  };
  while (!a.empty() || !b.empty()) {
    const long x = next(a);
    const long y = next(b);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

ProgramPlace placeOf(const fs::path& programFolder) {
  const fs::path versions = programFolder.parent_path();
  const std::string version = programFolder.filename().string();
  std::error_code error;
  if (versions.filename() == kVersionsName && isVersionName(version) &&
      fs::is_regular_file(versions.parent_path() / kCurrentName, error)) {
    return {versions.parent_path(), version};
  }
  return {programFolder, {}};
}

fs::path versionsFolder(const fs::path& root) {
  return root / kVersionsName;
}

fs::path versionFolder(const fs::path& root, std::string_view version) {
  return root / kVersionsName / version;
}

}  // namespace varnik
