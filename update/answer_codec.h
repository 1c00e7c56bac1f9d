// answer_codec.h: the site's answer encoding (our own alphabet substitution over Base64).
//
// The site sends Base64 text whose characters went through a fixed permutation of the 65
// Base64 characters (including "="). Decoding maps every character found in kAnswerAlphabet to
// the character at the same position of kBase64Table, drops CR and LF, then Base64-decodes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnik {

// The standard Base64 characters in the order the substitution is defined against.
inline constexpr std::string_view kBase64Table =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789=+/";

// Our own order of the same 65 characters.
inline constexpr std::string_view kAnswerAlphabet =
    "aPJevkt0WLQN8BxH1EM6cwUuqh+ZCDzTVR2rjbg9l=Y3OdXIFAy7n/ofpsK45GSmi";

// Answers larger than this are refused before decoding.
inline constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

// The answer body to its decoded bytes; nullopt for anything that is not valid (substituted)
// Base64 or is larger than kMaxAnswerBytes.
std::optional<std::string> decodeAnswer(std::string_view body);

// The inverse, for the site side: bytes to the substituted Base64 text (no line breaks).
std::string encodeAnswer(std::string_view bytes);

}  // namespace varnik
