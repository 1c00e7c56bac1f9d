// disk_serial_test.cpp: this machine's disk serial is there and the same at every call (WMI's
// disk, or the system volume where WMI has none).
#include "platform/disk_serial.h"

#include <gtest/gtest.h>

namespace varnik {
namespace {

TEST(DiskSerialTest, IsThereAndStable) {
  const std::string serial = diskSerial();
  std::printf("disk serial: %s\n", serial.c_str());
  EXPECT_FALSE(serial.empty());
  EXPECT_EQ(diskSerial(), serial);
}

}  // namespace
}  // namespace varnik
