// answer_codec.cpp: substitution and Base64 for the site's answer, in standard C++ so that every
// system reads it alike.
#include "update/answer_codec.h"

#include <array>
#include <cstdint>

namespace varnik {
namespace {

static_assert(kAnswerAlphabet.size() == kBase64Table.size());

// Base64's characters in the order of their values (kBase64Table keeps "=" among them).
constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// from[c] = the character c becomes; characters outside the alphabet map to themselves.
std::array<char, 256> substitution(std::string_view from, std::string_view to) {
  std::array<char, 256> map{};
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<char>(i);
  for (std::size_t i = 0; i < from.size(); ++i) map[static_cast<unsigned char>(from[i])] = to[i];
  return map;
}

const std::array<char, 256>& toStandard() {
  static const auto map = substitution(kAnswerAlphabet, kBase64Table);
  return map;
}

const std::array<char, 256>& toOurs() {
  static const auto map = substitution(kBase64Table, kAnswerAlphabet);
  return map;
}

bool isBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

// The value of a Base64 character; only called on characters isBase64Char accepts, or "=".
std::uint32_t sextet(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint32_t>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<std::uint32_t>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 0;  // padding
}

// Strict shape: whole groups of four, at most two "=" and only at the end.
bool wellFormed(std::string_view text, std::size_t& padding) {
  if (text.size() % 4 != 0) return false;
  padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  for (std::size_t i = 0; i + padding < text.size(); ++i) {
    if (!isBase64Char(text[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> decodeAnswer(std::string_view body) {
  if (body.size() > kMaxAnswerBytes) return std::nullopt;
  const auto& map = toStandard();
  std::string text;
  text.reserve(body.size());
  for (char c : body) {
    if (c == '\r' || c == '\n') continue;
    text.push_back(map[static_cast<unsigned char>(c)]);
  }
  std::size_t padding = 0;
  if (!wellFormed(text, padding)) return std::nullopt;
  if (text.empty()) return std::string();

  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const std::uint32_t group = sextet(text[i]) << 18 | sextet(text[i + 1]) << 12 |
                                sextet(text[i + 2]) << 6 | sextet(text[i + 3]);
    out.push_back(static_cast<char>(group >> 16 & 0xFF));
    out.push_back(static_cast<char>(group >> 8 & 0xFF));
    out.push_back(static_cast<char>(group & 0xFF));
  }
  out.resize(out.size() - padding);
  return out;
}

std::string encodeAnswer(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    auto byte = [&](std::size_t k) {
      return k < left ? static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + k])) : 0U;
    };
    const std::uint32_t group = byte(0) << 16 | byte(1) << 8 | byte(2);
    out.push_back(kDigits[group >> 18 & 0x3F]);
    out.push_back(kDigits[group >> 12 & 0x3F]);
    out.push_back(left > 1 ? kDigits[group >> 6 & 0x3F] : '=');
    out.push_back(left > 2 ? kDigits[group & 0x3F] : '=');
  }
  const auto& map = toOurs();
  for (char& c : out) c = map[static_cast<unsigned char>(c)];
  return out;
}

}  // namespace varnik
