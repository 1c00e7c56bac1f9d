// offer.h: the site's answer to the start-up check, read and verified once into what the game
// acts on: no usable answer, nothing new, or an offer of a release.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "update/check_answer.h"
#include "update/update_channel.h"

namespace varnik {

// A release the site offers.
struct Offer {
  std::string version;                // "ver"
  std::string address;                // "updateurl", where the archive is
  bool forced = false;                // "forceupdate" is "1": the game cannot be used without it
  std::string sha256;                 // "sha256" of the archive, "" when the answer names none
  std::optional<std::uint64_t> size;  // "size" of the archive in bytes, when it names one
  friend bool operator==(const Offer&, const Offer&) = default;
};

enum class OfferKind {
  NoAnswer,       // the main window, and the product page opened in the browser
  Current,        // the main window
  Update,         // the update window instead of the main window
  OtherPlatform,  // the main window, and a message that the site's release is for another system
};

struct OfferDecision {
  OfferKind kind = OfferKind::NoAnswer;
  Offer offer;          // set for Update
  std::string refusal;  // why an offered update is not taken (for the log), else ""
};

// What an offer must satisfy to be taken.
struct OfferRules {
  std::string appKey;          // the program's key at the site, signed with the offer
  std::string runningVersion;  // an offer must be newer than this
  std::string publicKeyHex;    // the built-in key; empty: offers are taken unverified
  // The build's platform: an offer for another is refused before anything is downloaded.
  std::string platform{kSharedAddressPlatform};
};

// The answer's fields as an offer, unverified.
Offer readOffer(const CheckAnswer& answer);

// The decision for an answer body as the site sent it. An answer saying "isupdate" 1 whose offer
// the rules refuse counts as no usable answer, except a correctly signed offer of a release that
// is not newer, which says there is nothing to install (Current): a static site keeps offering
// the release it last published, which after the update is the running one; and the maker's
// offer of a release for another platform (OtherPlatform), which is the site's mistake to tell.
OfferDecision decideOffer(std::string_view body, const OfferRules& rules);
OfferDecision decideOffer(const std::optional<CheckAnswer>& answer, const OfferRules& rules);

}  // namespace varnik
