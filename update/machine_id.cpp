// machine_id.cpp: the disk serial hashed to digits.
#include "update/machine_id.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "platform/disk_serial.h"
#include "platform/sha256.h"

namespace varnik {

std::string machineIdDigits(const std::string& serial) {
  if (serial.empty()) return {};
  // Domain-separated so the digits match nothing else computed from the same serial.
  const std::string hex = sha256Hex("varnik-diskcode:" + serial);
  std::uint64_t value = 0;
  if (hex.size() < 16 ||
      std::from_chars(hex.data(), hex.data() + 16, value, 16).ec != std::errc()) {
    return {};
  }
  char digits[32];
  std::snprintf(digits, sizeof digits, "%016llu",
                static_cast<unsigned long long>(value % 10'000'000'000'000'000ULL));
  return digits;
}

std::string machineId(const std::string& root) {
  return machineIdDigits(diskSerial(root));
}

}  // namespace varnik
