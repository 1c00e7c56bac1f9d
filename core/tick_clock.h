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

}  // namespace varnik
