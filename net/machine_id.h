// machine_id.h: the machine identifier sent to the site as "diskcode".
#pragma once

#include <string>

namespace varnik {

// Decimal digits derived from the first disk's serial (sysfs), or from the root filesystem's
// UUID when no serial can be read; "" when neither can. A one-way hash, so the raw serial never
// leaves the machine, and stable: the same machine gives the same digits every time. `root`
// lets a test point it at a fake tree holding sys/, proc/ and dev/.
std::string MachineId(const std::string& root = "/");

// The digit text for a serial, "" for an empty one.
std::string machineIdDigits(const std::string& serial);

}  // namespace varnik
