// update_lock.cpp: LockFileEx on a lock file in the program folder. Windows locks no byte range
// of a folder, so the lock lives in a hidden file of its own, ".update-lock", which stays: a file
// deleted on close could be made anew under the same name while its old lock is still held.
#include "platform/update_lock.h"

#include <utility>

#include "platform/win32/wide.h"

namespace varnik {

std::optional<UpdateLock> UpdateLock::tryAcquire(const std::filesystem::path& programFolder) {
  const std::filesystem::path name = programFolder / L".update-lock";
  // Not inheritable (no security attributes): children never hold it.
  UniqueHandle file(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr));
  if (!file) return std::nullopt;
  OVERLAPPED whole{};
  // The system drops the lock when the handle closes, also when its process dies.
  if (!::LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &whole)) {
    return std::nullopt;
  }
  return UpdateLock(handleValue(file.release()));
}

UpdateLock::UpdateLock(UpdateLock&& other) noexcept : m_handle(std::exchange(other.m_handle, -1)) {}

UpdateLock::~UpdateLock() {
  if (m_handle != -1) ::CloseHandle(handleOf(m_handle));
}

}  // namespace varnik
