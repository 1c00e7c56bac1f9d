// tick_clock.h: the millisecond tick count the random generator is reseeded from.
// The real clock is a steady clock; tests and tools fix or step the reading so that a given
// reading always yields the same games.
#pragma once

#include <chrono>
#include <cstdint>

namespace varnik {

class TickClock {
 public:
  virtual ~TickClock() = default;
  // Milliseconds since some fixed point, wrapping at 2^32 like a system tick count.
  virtual std::uint32_t ticks() const = 0;
};

class SteadyTickClock final : public TickClock {
 public:
  std::uint32_t ticks() const override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  }
};

class FixedTickClock final : public TickClock {
 public:
  explicit FixedTickClock(std::uint32_t reading = 0) : m_reading(reading) {}
  std::uint32_t ticks() const override { return m_reading; }
  void set(std::uint32_t reading) { m_reading = reading; }
  void advance(std::uint32_t ms) { m_reading += ms; }

 private:
  std::uint32_t m_reading;
};

// A clock for reproducible runs of many games. The first reading is the seed itself, so the first
// game is the one a real clock reading that value deals. Later readings jump by amounts mixed
// from the seed and the count of readings so far: a fixed reading would leave only the reseeding
// accumulator to move the seed on, and streams from different seeds run into one another.
class SeededTickClock final : public TickClock {
 public:
  explicit SeededTickClock(std::uint32_t seed) : m_seed(seed) {}
  std::uint32_t ticks() const override {
    const std::uint64_t n = m_readings++;
    if (n == 0) return m_seed;
    // splitmix64's finaliser over seed and count.
    std::uint64_t z =
        (static_cast<std::uint64_t>(m_seed) << 32 | (n & 0xFFFFFFFFU)) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
  }

 private:
  std::uint32_t m_seed;
  mutable std::uint64_t m_readings = 0;
};

}  // namespace varnik
