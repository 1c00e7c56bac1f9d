// signed_release.cpp: the signed message and dotted versions.
#include "update/signed_release.h"

namespace varnik {
namespace {

constexpr std::string_view kMessageTag = "varnik-update-v2\n";
constexpr std::string_view kPlatformMessageTag = "varnik-update-v3\n";

void appendField(std::string& out, std::string_view value) {
  out += std::to_string(value.size());
  out += ':';
  out += value;
  out += '\n';
}

}  // namespace

std::string signedMessage(const SignedRelease& release) {
  std::string out(release.platform.empty() ? kMessageTag : kPlatformMessageTag);
  appendField(out, release.appKey);
  appendField(out, release.isUpdate);
  appendField(out, release.version);
  appendField(out, release.url);
  appendField(out, release.sha256);
  appendField(out, std::to_string(release.size));
  appendField(out, release.forced ? "1" : "0");
  if (!release.platform.empty()) appendField(out, release.platform);
  return out;
}

}  // namespace varnik
