// trial_limit.cpp: the trial limit and the variable that shortens it.
#include "update/trial_limit.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace varnik {

std::chrono::milliseconds trialLimit(std::chrono::milliseconds longest) {
  const char* text = std::getenv(kTrialLimitVariable);
  if (text == nullptr) return longest;
  const std::string_view value(text);
  long ms = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
  if (error != std::errc{} || end != value.data() + value.size() || ms <= 0) return longest;
  return std::min<std::chrono::milliseconds>(std::chrono::milliseconds(ms), longest);
}

}  // namespace varnik
