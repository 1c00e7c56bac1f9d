// failure.h: how the update path reports that a step did not happen: an empty optional is
// success, a Failure says why (for the log) and whether it was the caller's own cancel.
#pragma once

#include <optional>
#include <string>

namespace varnik {

struct Failure {
  std::string why;
  bool cancelled = false;
  friend bool operator==(const Failure&, const Failure&) = default;
};

// nullopt on success.
using Outcome = std::optional<Failure>;

inline Outcome fail(std::string why) {
  return Failure{std::move(why), false};
}

}  // namespace varnik
