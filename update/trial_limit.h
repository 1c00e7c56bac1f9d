// trial_limit.h: how long a version on trial may take to show its first window.
#pragma once

#include <chrono>

namespace varnik {

// Tests shorten the limits (never lengthen them) through this variable, in milliseconds, so
// that a hanging game costs them less.
inline constexpr const char* kTrialLimitVariable = "VARNIK_UPDATE_TRIAL_MS";

// `longest`, or the variable's value when it is a shorter positive number.
std::chrono::milliseconds trialLimit(std::chrono::milliseconds longest);

}  // namespace varnik
