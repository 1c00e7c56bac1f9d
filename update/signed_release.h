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
  std::string platform{};      // "platform"; "" for the shared address's (update_channel.h)
};

// A tag, then every field as "<decimal byte count>:<bytes>\n", so no two different releases
// share a message whatever their texts hold. An offer that names no platform is signed as
// before platforms existed ("varnik-update-v2", what the programs reading the shared address
// verify); one that names its platform under its own tag ("varnik-update-v3") with the
// platform last, so that no signature made for one form verifies for the other.
std::string signedMessage(const SignedRelease& release);

}  // namespace varnik
