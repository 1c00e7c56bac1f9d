// console.cpp: text for the console or the redirected output of a window program.
#include "win/console.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace varnik {
namespace {

bool isUsable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void writeToConsole(const std::string& text, bool error) {
  if (text.empty()) return;
  const DWORD which = error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
  HANDLE handle = GetStdHandle(which);
  DWORD written = 0;
  if (!isUsable(handle) && AttachConsole(ATTACH_PARENT_PROCESS) != FALSE) {
    handle = GetStdHandle(which);
    if (!isUsable(handle)) {
      handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    }
  }
  if (!isUsable(handle)) return;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode) != FALSE) {
    // A console shows UTF-16 whatever its code page.
    const std::wstring wide = toWide(text);
    WriteConsoleW(handle, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

}  // namespace varnik
