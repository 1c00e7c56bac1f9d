// staging.cpp: the archive's name from the update address.
#include "update/staging.h"

namespace varnik {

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
