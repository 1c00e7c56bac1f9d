// signed_release.h: signed update offers: the exact bytes a release's signature covers (checked
// and made by platform/signature.h), and version order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

// The parts of an offer a signature vouches for.
struct SignedRelease {
  std::string appKey;
  std::string version;  // "ver"
  std::string url;      // "updateurl"
  std::string sha256;   // of the archive, 64 hex digits
  std::uint64_t size = 0;
  bool forced = false;         // "forceupdate" is "1"
  std::string isUpdate = "1";  // "isupdate": signed too, so that no other value can pass for it
};

// A tag, then every field as "<decimal byte count>:<bytes>\n", so no two different releases
// share a message whatever their texts hold.
std::string signedMessage(const SignedRelease& release);

// A version of dotted numbers ("1", "1.8", "2.10.3"), each at most nine digits.
bool isDottedVersion(std::string_view version);
// <0, 0, >0 as a is older, the same as or newer than b; missing parts count as 0 (1.8 == 1.8.0).
// Both must be dotted versions.
int compareVersions(std::string_view a, std::string_view b);

}  // namespace varnik
