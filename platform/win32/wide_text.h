// wide_text.h: the one conversion between the program's UTF-8 texts and the UTF-16 texts of the
// Windows calls, and the system's words for an error code. Every Windows part (platform, HTTP,
// the face, the launcher, the tests) converts here.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// Invalid UTF-8 or UTF-16 becomes U+FFFD.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// The system's text for an error code (GetLastError()), in UTF-8, without the line break; from
// `module`'s message table when given (WinHTTP keeps its own). "system error N" when there is
// none.
std::string systemErrorText(unsigned long code, const wchar_t* module = nullptr);

}  // namespace varnik
