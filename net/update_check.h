// update_check.h: the start-up check's address and its decision, with the fetch passed in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// The archive size the answer names ("size", decimal bytes), or nullopt when it names none or
// not as a plain number.
std::optional<std::uint64_t> expectedArchiveSize(const CheckAnswer& answer);

// Why an offered update may not be used, or "" when it may. Without a built-in key
// (publicKeyHex empty) every offer may. With one, the answer must carry "sha256", "size" and a
// "sig" that the key verifies over the app key, "ver", "updateurl", "sha256", "size" and
// "forceupdate", and "ver" must be newer than runningVersion.
std::string offerRefusal(const CheckAnswer& answer, std::string_view appKey,
                         std::string_view runningVersion, std::string_view publicKeyHex);

}  // namespace varnik
