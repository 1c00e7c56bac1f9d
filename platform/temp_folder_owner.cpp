// temp_folder_owner.cpp: the private temp folder's life, the same on every system; each system
// makes the folder (create()) in its own folder.
#include "platform/temp_folder.h"

#include <system_error>
#include <utility>

namespace varnik {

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
