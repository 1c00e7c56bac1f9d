// disk_serial.cpp: the first physical disk's serial through WMI, else the system volume's serial,
// else the installation's MachineGuid. WMI may be missing (Wine) or slow: it is asked on a thread
// of its own, given a few seconds.
#include "platform/disk_serial.h"

#include <windows.h>
// After windows.h, which they need.
#include <oleauto.h>
#include <wbemidl.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include "platform/win32/wide.h"

namespace varnik {
namespace {

constexpr auto kWmiLimit = std::chrono::seconds(3);
constexpr long kNextLimitMs = 2000;

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  return text.substr(start);
}

template <typename T>
struct Release {
  void operator()(T* object) const { object->Release(); }
};
template <typename T>
using ComPointer = std::unique_ptr<T, Release<T>>;

// The first non-empty SerialNumber the query returns.
std::string firstSerial(IWbemServices* services, const wchar_t* query) {
  BSTR language = ::SysAllocString(L"WQL");
  BSTR text = ::SysAllocString(query);
  IEnumWbemClassObject* found = nullptr;
  const HRESULT asked = services->ExecQuery(
      language, text, WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, &found);
  ::SysFreeString(language);
  ::SysFreeString(text);
  if (FAILED(asked) || found == nullptr) return {};
  const ComPointer<IEnumWbemClassObject> rows(found);
  for (;;) {
    IWbemClassObject* row = nullptr;
    ULONG count = 0;
    if (rows->Next(kNextLimitMs, 1, &row, &count) != WBEM_S_NO_ERROR || count == 0) return {};
    const ComPointer<IWbemClassObject> owned(row);
    VARIANT value;
    ::VariantInit(&value);
    std::string serial;
    if (SUCCEEDED(row->Get(L"SerialNumber", 0, &value, nullptr, nullptr)) && value.vt == VT_BSTR &&
        value.bstrVal != nullptr) {
      serial = trimmed(toUtf8(value.bstrVal));
    }
    ::VariantClear(&value);
    if (!serial.empty()) return serial;
  }
}

std::string wmiDiskSerial() {
  if (FAILED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return {};
  std::string serial;
  {
    IWbemLocator* locator = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IWbemLocator, reinterpret_cast<void**>(&locator)))) {
      const ComPointer<IWbemLocator> ownedLocator(locator);
      BSTR space = ::SysAllocString(L"ROOT\\CIMV2");
      IWbemServices* services = nullptr;
      const HRESULT connected =
          locator->ConnectServer(space, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services);
      ::SysFreeString(space);
      if (SUCCEEDED(connected) && services != nullptr) {
        const ComPointer<IWbemServices> ownedServices(services);
        ::CoSetProxyBlanket(services, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                            RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr,
                            EOAC_NONE);
        serial = firstSerial(services, L"SELECT SerialNumber FROM Win32_DiskDrive WHERE Index = 0");
        if (serial.empty()) {
          serial = firstSerial(services, L"SELECT SerialNumber FROM Win32_PhysicalMedia");
        }
      }
    }
  }
  ::CoUninitialize();
  return serial;
}

std::string systemVolumeSerial() {
  wchar_t folder[MAX_PATH + 1];
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH + 1);
  if (length < 3 || length > MAX_PATH) return {};
  const std::wstring root(folder, 3);  // "C:\"
  DWORD serial = 0;
  // A zero serial (some virtual drives) tells machines apart no better than none.
  if (!::GetVolumeInformationW(root.c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0) ||
      serial == 0) {
    return {};
  }
  char text[16];
  std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(serial >> 16),
                static_cast<unsigned>(serial & 0xFFFF));
  return text;
}

// Made when Windows is installed and kept for its life, like /etc/machine-id. It lives in the
// 64-bit view of the registry only, which a 32-bit program must ask for.
std::string machineGuid() {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", 0,
                      KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) {
    return {};
  }
  wchar_t value[64]{};
  DWORD size = sizeof value - sizeof(wchar_t);  // room for the ending the value may lack
  DWORD type = 0;
  const LSTATUS read = ::RegQueryValueExW(key, L"MachineGuid", nullptr, &type,
                                          reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) return {};
  return trimmed(toUtf8(value));
}

}  // namespace

std::string diskSerial(const std::string&) {
  // A thread of its own: its own COM apartment, and a caller that never waits past the limit.
  auto asked = std::make_shared<std::promise<std::string>>();
  std::future<std::string> answer = asked->get_future();
  std::thread([asked] { asked->set_value(wmiDiskSerial()); }).detach();
  std::string serial;
  if (answer.wait_for(kWmiLimit) == std::future_status::ready) serial = answer.get();
  if (serial.empty()) serial = systemVolumeSerial();
  if (serial.empty()) serial = machineGuid();
  return serial;
}

}  // namespace varnik
