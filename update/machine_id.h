// machine_id.h: the machine identifier sent to the site as "diskcode".
#pragma once

#include <string>

namespace varnik {

// Decimal digits derived from the disk serial (platform/disk_serial.h); "" when none can be
// read. A one-way hash, so the raw serial never leaves the machine, and stable: the same machine
// gives the same digits every time. `root` lets a test point it at a fake tree.
std::string machineId(const std::string& root = "/");

// The digit text for a serial, "" for an empty one.
std::string machineIdDigits(const std::string& serial);

}  // namespace varnik
