// hex.h: bytes written as hex digits, read back; the same on every system (hex.cpp).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace varnik {

// Exactly `bytes` bytes from 2 × bytes hex digits (either case); nullopt for anything else.
std::optional<std::vector<unsigned char>> bytesOfHex(std::string_view hex, std::size_t bytes);

}  // namespace varnik
