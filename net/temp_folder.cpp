// temp_folder.cpp: a private folder for the downloaded archive, and the archive's file name.
#include "net/temp_folder.h"

#include <stdlib.h>

#include <system_error>
#include <utility>

namespace varnik {

std::optional<PrivateTempFolder> PrivateTempFolder::create() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return std::nullopt;
  std::string pattern = (base / "varnik-update-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;  // mkdtemp makes it 0700
  return PrivateTempFolder(std::filesystem::path(pattern));
}

PrivateTempFolder::PrivateTempFolder(PrivateTempFolder&& other) noexcept
    : m_path(std::exchange(other.m_path, {})) {}

PrivateTempFolder& PrivateTempFolder::operator=(PrivateTempFolder&& other) noexcept {
  if (this != &other) {
    remove();
    m_path = std::exchange(other.m_path, {});
  }
  return *this;
}

PrivateTempFolder::~PrivateTempFolder() {
  remove();
}

std::filesystem::path PrivateTempFolder::release() {
  return std::exchange(m_path, {});
}

void PrivateTempFolder::remove() {
  if (m_path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
  m_path.clear();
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
