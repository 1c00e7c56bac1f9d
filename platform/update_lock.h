// update_lock.h: one update at a time per program folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace varnik {

// Held on the program folder itself, so that taking it leaves nothing behind (on Windows, which
// locks no folder, on a hidden file ".update-lock" in it that exists only while held). The
// system drops it when its holder dies, so a crash never leaves a stale one; children never
// inherit it.
class UpdateLock {
 public:
  // Empty when another process holds it or the folder cannot be opened.
  static std::optional<UpdateLock> tryAcquire(const std::filesystem::path& programFolder);

  UpdateLock(UpdateLock&& other) noexcept;
  UpdateLock& operator=(UpdateLock&& other) = delete;
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  ~UpdateLock();

 private:
  explicit UpdateLock(std::intptr_t handle) : m_handle(handle) {}
  std::intptr_t m_handle = -1;  // the system's handle of the open folder
};

}  // namespace varnik
