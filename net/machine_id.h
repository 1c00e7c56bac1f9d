// machine_id.h: the machine identifier sent to the site as "diskcode".
#pragma once

#include <string>

namespace varnik {

// Decimal digits derived from the first disk's serial (sysfs: the device's serial, the block
// device's own serial as virtio disks have it, or the device's wwid), else from the root
// filesystem's UUID, else from /etc/machine-id; "" when none can be read. A one-way hash, so the
// raw serial never leaves the machine, and stable: the same machine gives the same digits every
// time. `root` lets a test point it at a fake tree holding sys/, proc/ and dev/.
std::string MachineId(const std::string& root = "/");

// The digit text for a serial, "" for an empty one.
std::string machineIdDigits(const std::string& serial);

}  // namespace varnik
