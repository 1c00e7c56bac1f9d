// bits.h: the number of set bits in a candidate or place mask.
//
// Baseline x86-64 has no POPCNT instruction, so std::popcount there is a call into the compiler's
// library; the masks of the logical solver are small and counted in its innermost loops, where a
// few shifts and adds inline are several times cheaper than the call.
#pragma once

#include <concepts>
#include <cstdint>

#include "core/bits.h"

namespace varnik {

template <std::unsigned_integral T>
requires(sizeof(T) <= sizeof(std::uint32_t)) constexpr int bitCount(T bits) {
  std::uint32_t x = bits;
  x = x - ((x >> 1) & 0x55555555U);
  x = (x & 0x33333333U) + ((x >> 2) & 0x33333333U);
  x = (x + (x >> 4)) & 0x0F0F0F0FU;
  return static_cast<int>((x * 0x01010101U) >> 24);
}

}  // namespace varnik
