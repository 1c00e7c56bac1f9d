// update_check.cpp: the start-up check as a pure decision over a fetched answer.
#include "net/update_check.h"

namespace varnik {

std::string checkAddress(std::string_view siteBase, std::string_view appKey,
                         std::string_view appVersion, std::string_view machineId) {
  std::string address(siteBase);
  address += "ext/verify/verify_";
  address += appKey;
  address += ".php?ver=";
  address += appVersion;
  address += "&diskcode=";
  address += machineId;
  return address;
}

CheckOutcome decideOutcome(const std::optional<CheckAnswer>& answer) {
  if (!answer) return CheckOutcome::NoAnswer;
  const std::string isUpdate = answer->text("isupdate");
  if (isUpdate.empty()) return CheckOutcome::NoAnswer;
  return isUpdate == "1" ? CheckOutcome::UpdateDue : CheckOutcome::Current;
}

CheckResult UpdateCheck(const FetchText& fetch, const std::string& address) {
  CheckResult result;
  if (!fetch) return result;
  auto answer = parseCheckAnswer(fetch(address));
  result.outcome = decideOutcome(answer);
  if (answer) result.answer = std::move(*answer);
  return result;
}

std::string expectedArchiveSha256(const CheckAnswer& answer) {
  return answer.text("sha256");
}

}  // namespace varnik
