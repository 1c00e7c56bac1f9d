// temp_folder.cpp: mkdtemp under the temp directory.
#include "platform/temp_folder.h"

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
}  // namespace varnik
