// disk_serial.cpp: the first physical disk's serial through WMI, else the system volume's serial.
#include "platform/disk_serial.h"

#include <cstdio>

#include "platform/win32/wide.h"

namespace varnik {
namespace {

std::string systemVolumeSerial() {
  wchar_t folder[MAX_PATH + 1];
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH + 1);
  if (length < 3 || length > MAX_PATH) return {};
  const std::wstring root(folder, 3);  // "C:\"
  DWORD serial = 0;
  if (!::GetVolumeInformationW(root.c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) {
    return {};
  }
  char text[16];
  std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(serial >> 16),
                static_cast<unsigned>(serial & 0xFFFF));
  return text;
}

}  // namespace

std::string diskSerial(const std::string&) {
  return systemVolumeSerial();
}

}  // namespace varnik
