// wide_text.h: the one conversion between the program's UTF-8 texts and the UTF-16 texts of the
// Windows calls.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

}  // namespace varnik
