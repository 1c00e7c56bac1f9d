// random.h: the game's pseudo-random numbers.
//
// The generator is a copy of the classic C runtime rand()/srand() (state = state * 214013 +
// 2531011, value = bits 16-30 of the state), so one seed gives the same games on every
// platform and compiler. Reseeding follows the game's rule: seed = tick count + S, where the
// accumulator S starts at 0 and grows by (seed AND 255) + 100 after each reseed, so that two
// reseeds within one clock tick still differ.
#pragma once

#include <cstdint>

#include "core/tick_clock.h"

namespace varnik {

class CrtRandom {
 public:
  static constexpr int kMax = 0x7FFF;

  void seed(std::uint32_t seed) { m_state = seed; }
  int next() {
    m_state = m_state * 214013U + 2531011U;
    return static_cast<int>((m_state >> 16) & 0x7FFFU);
  }
  std::uint32_t state() const { return m_state; }

 private:
  std::uint32_t m_state = 1;  // the C runtime's state before any srand()
};

class Random {
 public:
  // The clock must outlive this object.
  explicit Random(const TickClock& clock) : m_clock(&clock) {}

  // Reseeds from the clock by the rule above.
  void reseed();
  // Seeds directly, leaving the accumulator alone.
  void seed(std::uint32_t seed) { m_crt.seed(seed); }

  // The next raw value, 0-32767.
  int next() {
    ++m_draws;
    return m_crt.next();
  }
  // A random integer in [lo, hi], both ends included: lo + (r mod (hi - lo + 1)).
  int between(int lo, int hi) { return lo + next() % (hi - lo + 1); }

  // How many values have been drawn so far; lets tests see whether an operation drew at all.
  std::uint64_t draws() const { return m_draws; }
  std::uint32_t lastSeed() const { return m_lastSeed; }

 private:
  const TickClock* m_clock;
  CrtRandom m_crt;
  std::uint32_t m_accumulator = 0;
  std::uint32_t m_lastSeed = 1;
  std::uint64_t m_draws = 0;
};

}  // namespace varnik
