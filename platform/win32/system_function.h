// system_function.h: a function of a Windows system library, loaded when first asked for, so
// that a program that rarely needs the library does not load it at every start.
#pragma once

#include <windows.h>

#include <string>

namespace varnik {

// Null when the library or the function is not there.
template <typename Function>
Function systemFunction(const wchar_t* library, const char* name) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const HMODULE module = ::LoadLibraryW((std::wstring(folder) + L"\\" + library).c_str());
  if (module == nullptr) return nullptr;
  // Through void (*)(): a pointer to any function type converts without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace varnik
