// disk_serial.h: the text the machine id is made from.
#pragma once

#include <string>

namespace varnik {

// The first disk's serial (sysfs: the device's serial, the block device's own serial as virtio
// disks have it, or the device's wwid), else the root filesystem's UUID, else /etc/machine-id;
// "" when none can be read. `root` lets a test point it at a fake tree holding sys/, proc/ and
// dev/. On Windows: the first physical disk's serial from WMI, else the system volume's serial,
// else the installation's MachineGuid (`root` is not used there).
std::string diskSerial(const std::string& root = "/");

}  // namespace varnik
