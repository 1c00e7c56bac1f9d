// web_page.cpp: openWebPage through ShellExecuteW.
#include "win/web_page.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "platform/win32/wide_text.h"
#include "startup/identity.h"

namespace varnik::win {

bool openWebPage(std::string_view address) {
  if (!isWebPageAddress(address)) return false;
  const std::wstring wide = toWide(address);
  // Values above 32 mean success.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace varnik::win
