// started_signal.h: how a game started by the updater says that its first window is up.
// The updater cannot see windows (there may be no X at all), so it hands the game the write end
// of a pipe, its descriptor (or on Windows its inherited handle's value) in an environment
// variable; the game writes one byte once its first window shows.
#pragma once

#include <cstdint>

namespace varnik {

inline constexpr const char* kStartedFdVariable = "VARNIK_UPDATE_STARTED_FD";

// The game's side. Takes the descriptor from the environment at start-up (so that programs the
// game starts never inherit it); send() writes the byte once and closes it. Without the variable
// both do nothing.
class StartedSignal {
 public:
  static StartedSignal fromEnvironment();
  StartedSignal(const StartedSignal&) = delete;
  StartedSignal& operator=(const StartedSignal&) = delete;
  StartedSignal(StartedSignal&& other) noexcept;
  StartedSignal& operator=(StartedSignal&&) = delete;
  ~StartedSignal();

  void send();

 private:
  explicit StartedSignal(std::intptr_t fd) : m_fd(fd) {}
  std::intptr_t m_fd = -1;  // the descriptor (POSIX) or handle (Windows); -1 for none
};

}  // namespace varnik
