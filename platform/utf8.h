// utf8.h: whether a text is UTF-8, for the names archives bring.
#pragma once

#include <string_view>

namespace varnik {

// Shortest-form UTF-8 without surrogates.
bool validUtf8(std::string_view text);

}  // namespace varnik
