// random.cpp: reseeding of the game's random generator.
#include "core/random.h"

namespace varnik {

void Random::reseed() {
  const std::uint32_t seed = m_clock->ticks() + m_accumulator;
  m_crt.seed(seed);
  m_lastSeed = seed;
  m_accumulator += (seed & 255U) + 100U;
}

}  // namespace varnik
