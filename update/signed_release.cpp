// signed_release.cpp: the signed message and dotted versions.
#include "update/signed_release.h"

#include <charconv>

namespace varnik {
namespace {

constexpr std::string_view kMessageTag = "varnik-update-v2\n";

void appendField(std::string& out, std::string_view value) {
  out += std::to_string(value.size());
  out += ':';
  out += value;
  out += '\n';
}

}  // namespace

std::string signedMessage(const SignedRelease& release) {
  std::string out(kMessageTag);
  appendField(out, release.appKey);
  appendField(out, release.isUpdate);
  appendField(out, release.version);
  appendField(out, release.url);
  appendField(out, release.sha256);
  appendField(out, std::to_string(release.size));
  appendField(out, release.forced ? "1" : "0");
  return out;
}

bool isDottedVersion(std::string_view version) {
  if (version.empty()) return false;
  std::size_t digits = 0;
  for (char c : version) {
    if (c == '.') {
      if (digits == 0) return false;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      if (++digits > 9) return false;
    } else {
      return false;
    }
  }
  return digits > 0;
}

int compareVersions(std::string_view a, std::string_view b) {
  auto next = [](std::string_view& text) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    long value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    return value;
  };
  while (!a.empty() || !b.empty()) {
    const long x = next(a);
    const long y = next(b);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace varnik
