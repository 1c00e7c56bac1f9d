// scratch_folder.h: a fresh folder of the test's own under the temp directory, removed with
// everything in it when the object goes.
#pragma once

#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace varnik::testing {

class ScratchFolder {
 public:
  // Empty when no folder could be made.
  static std::optional<ScratchFolder> create() {
    std::random_device random;
    std::error_code error;
    for (int attempt = 0; attempt < 16; ++attempt) {
      const std::filesystem::path path =
          std::filesystem::temp_directory_path(error) / ("varnik-test-" + std::to_string(random()));
      if (!error && std::filesystem::create_directory(path, error)) return ScratchFolder(path);
    }
    return std::nullopt;
  }
  ScratchFolder(ScratchFolder&& other) noexcept : m_path(std::move(other.m_path)) {
    other.m_path.clear();
  }
  ScratchFolder& operator=(ScratchFolder&& other) noexcept {
    if (this != &other) {
      removeAll();
      m_path = std::move(other.m_path);
      other.m_path.clear();
    }
    return *this;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() { removeAll(); }

  const std::filesystem::path& path() const { return m_path; }

 private:
  explicit ScratchFolder(std::filesystem::path path) : m_path(std::move(path)) {}
  void removeAll() {
    std::error_code error;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
  }
  std::filesystem::path m_path;
};

}  // namespace varnik::testing
