// body_pattern.h: the bytes the loopback server sends for /bytes?n=N, to compare downloads with.
#pragma once

#include <cstddef>
#include <string>

namespace varnik::testing {

inline std::string bodyPattern(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i % 65536) % 251);
  return bytes;
}

}  // namespace varnik::testing
