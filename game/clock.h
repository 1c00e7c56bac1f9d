// clock.h: the game clock. It counts timer ticks, not wall time: a late tick still adds
// exactly one second. The window's timer only forwards ticks while the clock runs.
#pragma once

#include <cstdint>

namespace varnik {

struct GameClock {
  std::int32_t elapsedSeconds = 0;  // ticks since the last reset
  bool running = false;
  friend bool operator==(const GameClock&, const GameClock&) = default;
};

}  // namespace varnik
