// Temporary: techniques not written yet find nothing.
#include "core/logic_techniques.h"

namespace varnik::logic {
std::optional<Step> lockedCandidates(const LogicBoard&) {
  return std::nullopt;
}
std::optional<Step> nakedSubset(const LogicBoard&, int) {
  return std::nullopt;
}
std::optional<Step> hiddenSubset(const LogicBoard&, int) {
  return std::nullopt;
}
std::optional<Step> fish(const LogicBoard&, int) {
  return std::nullopt;
}
std::optional<Step> xyWing(const LogicBoard&) {
  return std::nullopt;
}
std::optional<Step> xyzWing(const LogicBoard&) {
  return std::nullopt;
}
std::optional<Step> xChain(const LogicBoard&) {
  return std::nullopt;
}
std::optional<Step> xyChain(const LogicBoard&) {
  return std::nullopt;
}
std::optional<Step> aic(const LogicBoard&) {
  return std::nullopt;
}
}  // namespace varnik::logic
