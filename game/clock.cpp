// clock.cpp: formatting of the game clock.
#include "game/clock.h"

namespace varnik {

std::string formatElapsed(std::int64_t seconds, std::string_view pattern) {
  const std::int64_t withinDay = seconds % 86400;
  const struct {
    char letter;
    std::int64_t value;
  } fields[] = {
      {'d', seconds / 86400},
      {'h', withinDay / 3600},
      {'m', withinDay % 3600 / 60},
      {'s', withinDay % 3600 % 60},
  };
  // The pattern is UTF-8: ASCII letters never occur inside a multi-byte character, so a byte
  // search finds only real letters.
  std::string text(pattern);
  for (const auto& field : fields) {
    const auto at = text.find(field.letter);
    if (at != std::string::npos) text.replace(at, 1, std::to_string(field.value));
  }
  return text;
}

std::string clockLabel(std::int64_t seconds) {
  return "已用时：" + formatElapsed(seconds, kClockPattern);
}

}  // namespace varnik
