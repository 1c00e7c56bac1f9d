// clipboard.h: the clipboard's text as UTF-16, read and written as UTF-8.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace varnik {

// Empty when the clipboard holds no text or cannot be opened.
std::string clipboardText(HWND owner);
bool setClipboardText(HWND owner, std::string_view text);

}  // namespace varnik
