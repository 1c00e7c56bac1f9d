// web_page.cpp: openWebPage through ShellExecuteW.
#include "win/web_page.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "startup/identity.h"
#include "win/wide_text.h"

namespace varnik::win {

bool openWebPage(std::string_view address) {
  if (!isWebPageAddress(address)) return false;
  const std::wstring wide = wideText(address);
  // Values above 32 mean success.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace varnik::win
