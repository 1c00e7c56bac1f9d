// started_signal.cpp: the game's side of the "first window is up" pipe; the variable holds the
// value of the pipe handle the game inherited.
#include "platform/started_signal.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "platform/process.h"
#include "platform/win32/wide.h"

namespace varnik {

StartedSignal StartedSignal::fromEnvironment() {
  const std::optional<std::string> value = takeEnvironment(kStartedFdVariable);
  if (!value) return StartedSignal(-1);
  std::intptr_t handle = -1;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), handle);
  if (error != std::errc{} || end != value->data() + value->size() || handle <= 0) {
    return StartedSignal(-1);
  }
  // Only a pipe we inherited; programs the game starts never get it.
  const HANDLE pipe = handleOf(handle);
  if (::GetFileType(pipe) != FILE_TYPE_PIPE ||
      !::SetHandleInformation(pipe, HANDLE_FLAG_INHERIT, 0)) {
    return StartedSignal(-1);
  }
  return StartedSignal(handle);
}

StartedSignal::StartedSignal(StartedSignal&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

StartedSignal::~StartedSignal() {
  if (m_fd != -1) ::CloseHandle(handleOf(m_fd));
}

void StartedSignal::send() {
  if (m_fd == -1) return;
  const char up = '1';
  DWORD written = 0;
  ::WriteFile(handleOf(m_fd), &up, 1, &written, nullptr);
  ::CloseHandle(handleOf(m_fd));
  m_fd = -1;
}

}  // namespace varnik
