// update_channel.cpp: the channel's file name and the platform rule.
#include "update/update_channel.h"

#include <algorithm>

namespace varnik {

bool isPlatformName(std::string_view platform) {
  return !platform.empty() && platform.size() <= kMaxPlatformLength &&
         std::all_of(platform.begin(), platform.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
         });
}

std::string checkFileName(std::string_view appKey, std::string_view platform) {
  std::string name = "verify_";
  name += appKey;
  if (platform != kSharedAddressPlatform) {
    name += '-';
    name += platform;
  }
  return name + ".php";
}

std::string platformToName(std::string_view platform) {
  return platform == kSharedAddressPlatform ? std::string() : std::string(platform);
}

std::string_view namedPlatform(std::string_view named) {
  return named.empty() ? kSharedAddressPlatform : named;
}

bool isForPlatform(std::string_view named, std::string_view own) {
  return namedPlatform(named) == own;
}

}  // namespace varnik
