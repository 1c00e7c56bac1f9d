// wide.h: an owned handle, handles as the interfaces carry them, random name parts; and the
// text conversion every Windows file here needs.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win32/wide_text.h"

namespace varnik {

// A handle closed when it goes. Both of the system's "no handle" values count as none.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : m_handle(valid(handle) ? handle : nullptr) {}
  UniqueHandle(UniqueHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.m_handle, nullptr));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  HANDLE get() const { return m_handle; }
  explicit operator bool() const { return m_handle != nullptr; }
  HANDLE release() { return std::exchange(m_handle, nullptr); }
  void reset(HANDLE handle = nullptr) {
    if (m_handle != nullptr) ::CloseHandle(m_handle);
    m_handle = valid(handle) ? handle : nullptr;
  }

  static bool valid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

 private:
  HANDLE m_handle = nullptr;
};

// A handle as the interfaces carry it (std::intptr_t; -1 for none) and back.
inline std::intptr_t handleValue(HANDLE handle) {
  return UniqueHandle::valid(handle) ? reinterpret_cast<std::intptr_t>(handle) : -1;
}
inline HANDLE handleOf(std::intptr_t value) {
  return value == -1 ? nullptr : reinterpret_cast<HANDLE>(value);
}

// A fresh name part of letters and digits from the system's random numbers.
std::wstring randomNamePart(std::size_t length);

}  // namespace varnik
