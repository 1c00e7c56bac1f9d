// sha256.h: SHA-256 digests as lower-case hex, for checking a downloaded archive and hashing the
// machine id. Implemented per system; the hex helpers are shared (hex.cpp).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnik {

std::string sha256Hex(std::string_view data);

std::optional<std::string> sha256HexOfFile(const std::string& path);

// Bytes as lower-case hex, two digits each.
std::string lowerHexOf(const unsigned char* data, std::size_t size);

// True when `hex` is 64 hex digits (either case) naming the same digest as `digestHex`.
bool sameSha256(std::string_view hex, std::string_view digestHex);

}  // namespace varnik
