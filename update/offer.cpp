// offer.cpp: reading and judging the offer in one place.
#include "update/offer.h"

#include "update/update_check.h"

namespace varnik {

Offer readOffer(const CheckAnswer& answer) {
  return {.version = answer.text("ver"),
          .address = answer.text("updateurl"),
          .forced = answer.text("forceupdate") == "1",
          .sha256 = expectedArchiveSha256(answer),
          .size = expectedArchiveSize(answer)};
}

OfferDecision decideOffer(std::string_view body, const OfferRules& rules) {
  return decideOffer(parseCheckAnswer(body), rules);
}

OfferDecision decideOffer(const std::optional<CheckAnswer>& answer, const OfferRules& rules) {
  switch (decideOutcome(answer)) {
    case CheckOutcome::NoAnswer:
      return {};
    case CheckOutcome::Current:
      return {.kind = OfferKind::Current, .offer = {}, .refusal = {}};
    case CheckOutcome::UpdateDue:
      break;
  }
  const OfferVerdict verdict =
      judgeOffer(*answer, rules.appKey, rules.runningVersion, rules.publicKeyHex, rules.platform);
  switch (verdict.status) {
    case OfferStatus::Usable:
      return {.kind = OfferKind::Update, .offer = readOffer(*answer), .refusal = {}};
    case OfferStatus::NotNewer:
      return {.kind = OfferKind::Current, .offer = {}, .refusal = verdict.why};
    case OfferStatus::OtherPlatform:
      return {
          .kind = OfferKind::OtherPlatform, .offer = readOffer(*answer), .refusal = verdict.why};
    case OfferStatus::Refused:
      break;
  }
  return {.kind = OfferKind::NoAnswer, .offer = {}, .refusal = verdict.why};
}

}  // namespace varnik
