// update_lock.cpp: the lock is a hidden file in the program folder, ".update-lock", opened with
// no sharing at all and deleted when its handle closes. Holding it is having it open: nobody else
// can open, rename or delete it meanwhile (a sharing violation), and the system closes the
// handle when its holder dies, so the file goes with the lock and a finished or refused update
// leaves the folder as it was. LockFileEx on top keeps the same rule where a file system would
// not honour the sharing.
#include "platform/update_lock.h"

#include <utility>

#include "platform/win32/wide.h"

namespace varnik {

std::optional<UpdateLock> UpdateLock::tryAcquire(const std::filesystem::path& programFolder) {
  const std::filesystem::path name = programFolder / L".update-lock";
  // Not inheritable (no security attributes): children never hold it.
  UniqueHandle file(::CreateFileW(
      name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (!file) return std::nullopt;  // held: a sharing violation (or a delete still pending)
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
