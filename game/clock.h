// clock.h: the game clock. It counts timer ticks, not wall time: a late tick still adds
// exactly one second. The window's timer only forwards ticks while the clock runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

inline constexpr int kTimerIntervalMs = 1000;
inline constexpr std::string_view kClockPattern = "h小时m分s秒";

struct GameClock {
  std::int32_t elapsedSeconds = 0;  // ElapsedSeconds: ticks since the last reset
  int intervalMs = 0;               // the timer's interval: non-zero exactly while it runs

  bool running() const { return intervalMs != 0; }
};

// Replaces the first "d", "h", "m" and "s" of the pattern (in that order, exact case) by the
// days, hours of the day, minutes and seconds of the count, without leading zeros. A pattern
// without "d" therefore shows the hours modulo 24.
std::string formatElapsed(std::int64_t seconds, std::string_view pattern);

// The clock line: "已用时：" followed by the elapsed time as hours, minutes and seconds.
std::string clockLabel(std::int64_t seconds);

}  // namespace varnik
