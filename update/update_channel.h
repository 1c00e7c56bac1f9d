// update_channel.h: one update channel per platform. Each build asks its own address on the
// site and takes only releases for its own platform; the 32-bit Windows build keeps the address
// that every build asked before platforms had channels, which old programs and other clients of
// the site still read, so what is published there keeps the form they know: no platform named.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// The platform of the shared address ("ext/verify/verify_<app>.php"): an answer or a manifest
// that names no platform is for it.
inline constexpr std::string_view kSharedAddressPlatform = "win32";
inline constexpr std::size_t kMaxPlatformLength = 32;

// Lower-case letters, digits, "-" and "_", at most 32 characters: "win64", "linux-x86_64".
bool isPlatformName(std::string_view platform);

// The answer's file under ext/verify/ for a platform: "verify_numvex.php" for the shared
// address's, "verify_numvex-win64.php" for another.
std::string checkFileName(std::string_view appKey, std::string_view platform);

// What a published answer or manifest says for a platform: nothing ("") for the shared
// address's, so that the programs that read it before platforms existed read it still.
std::string platformToName(std::string_view platform);

// Whether a release that names `named` ("" when it names none) is for a build of `own`.
bool isForPlatform(std::string_view named, std::string_view own);

// The platform a release names, for messages: `named`, or the shared address's when empty.
std::string_view namedPlatform(std::string_view named);

}  // namespace varnik
