// hex.cpp: hex texts of digests and keys, the same on every system.
#include "platform/hex.h"

#include <charconv>

#include "platform/sha256.h"

namespace varnik {
namespace {

int lowerHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string lowerHexOf(const unsigned char* data, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * size);
  for (std::size_t i = 0; i < size; ++i) {
    hex.push_back(kHex[data[i] >> 4]);
    hex.push_back(kHex[data[i] & 0xF]);
  }
  return hex;
}

bool sameSha256(std::string_view hex, std::string_view digestHex) {
  if (hex.size() != 64 || digestHex.size() != 64) return false;
  for (std::size_t i = 0; i < hex.size(); ++i) {
    const int a = lowerHex(hex[i]);
    if (a < 0 || a != lowerHex(digestHex[i])) return false;
  }
  return true;
}

std::optional<std::vector<unsigned char>> bytesOfHex(std::string_view hex, std::size_t bytes) {
  if (hex.size() != bytes * 2) return std::nullopt;
  std::vector<unsigned char> out(bytes);
  for (std::size_t i = 0; i < bytes; ++i) {
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, value, 16);
    if (error != std::errc{} || end != hex.data() + 2 * i + 2) return std::nullopt;
    out[i] = static_cast<unsigned char>(value);
  }
  return out;
}

}  // namespace varnik
