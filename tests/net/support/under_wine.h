// under_wine.h: whether a Windows test runs under Wine, for the few cases Wine's own libraries
// cannot show.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

namespace varnik::testing {

inline bool runningUnderWine() {
#ifdef _WIN32
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

}  // namespace varnik::testing
