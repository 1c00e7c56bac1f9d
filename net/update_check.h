// update_check.h: the start-up check's address and its decision, with the fetch passed in.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "net/check_answer.h"

namespace varnik {

// GET of an address, returning the body ("" on any failure).
using FetchText = std::function<std::string(const std::string& url)>;

enum class CheckOutcome {
  NoAnswer,   // main window, and the product page opened in the browser
  UpdateDue,  // "isupdate" is "1": the update window instead of the main window
  Current,    // main window
};

struct CheckResult {
  CheckOutcome outcome = CheckOutcome::NoAnswer;
  CheckAnswer answer;  // empty unless the site gave a usable answer
};

std::string checkAddress(std::string_view siteBase, std::string_view appKey,
                         std::string_view appVersion, std::string_view machineId);

// The outcome an answer leads to: no answer or an empty "isupdate" -> NoAnswer.
CheckOutcome decideOutcome(const std::optional<CheckAnswer>& answer);

// Fetches the address once and decides.
CheckResult UpdateCheck(const FetchText& fetch, const std::string& address);

// The archive digest the answer asks for ("sha256", hex), or "" when it names none.
std::string expectedArchiveSha256(const CheckAnswer& answer);

}  // namespace varnik
