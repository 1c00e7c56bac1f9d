// wide_text.h: UTF-8 inside, UTF-16 at the Windows calls; the one place net/ converts.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

// The system's text for an error code, from module's message table when given (WinHTTP keeps
// its own), else "error N".
std::string errorText(unsigned long code, const wchar_t* module = nullptr);

}  // namespace varnik
