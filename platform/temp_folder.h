// temp_folder.h: a private folder under the user's temp directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varnik {

// A fresh folder only this user can enter (mode 0700, random name) under the user's temp
// directory, so nobody can plant or swap the archive. Removed with everything in it when the
// object goes, unless released.
class PrivateTempFolder {
 public:
  // Empty when the folder cannot be made.
  static std::optional<PrivateTempFolder> create();

  PrivateTempFolder(PrivateTempFolder&& other) noexcept;
  PrivateTempFolder& operator=(PrivateTempFolder&& other) noexcept;
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;
  ~PrivateTempFolder();

  const std::filesystem::path& path() const { return m_path; }
  // Keeps the folder on disk and hands its path to the caller.
  std::filesystem::path release();

 private:
  explicit PrivateTempFolder(std::filesystem::path path) : m_path(std::move(path)) {}
  void remove();

  std::filesystem::path m_path;
};

}  // namespace varnik
