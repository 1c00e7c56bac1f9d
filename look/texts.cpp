// texts.cpp: the texts made from numbers, and the game's messages.
#include "look/texts.h"

#include "core/logic_text.h"

namespace varnik {

Message gameMessage(GameMessage message) {
  if (message == GameMessage::ManualSetting) {
    return {std::string(kManualSettingText), std::string(kManualSettingTitle),
            MessageIcon::Information};
  }
  return {std::string(kSolvedText), std::string(kInfoTitle)};
}

std::string hintText(const Hint& hint) {
  switch (hint.kind) {
    case HintKind::Finished:
      return std::string(kFinishedHintText);
    case HintKind::WrongDigit:
      return cellName(hint.cell) + "的" + std::to_string(hint.digit) + "填错了";
    case HintKind::NoSolution:
      return std::string(kNoSolutionHintText);
    case HintKind::ManySolutions:
      return std::string(kManySolutionsHintText);
    case HintKind::Step:
      break;
    case HintKind::Exhausted:
      return "推理已穷尽：" + cellName(hint.cell) + "应填" + std::to_string(hint.digit);
  }
  return hint.explanation;
}

Message hintMessage(const Hint& hint) {
  return {hintText(hint), std::string(kInfoTitle)};
}

std::string statusLineText(int digit, int count) {
  return "数字：" + std::to_string(digit) + "    已填：" + std::to_string(count) + "个    还剩：" +
         std::to_string(9 - count) + "个";
}

std::optional<std::string> statusLine(int highlightDigit, int count) {
  if (highlightDigit == 0) return std::nullopt;
  return statusLineText(highlightDigit, count);
}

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

std::string clockLine(const GameClock& clock) {
  // A reset clock shows nothing; starting and pausing leave the time as it was shown.
  return clock.elapsedSeconds == 0 ? std::string() : clockLabel(clock.elapsedSeconds);
}

}  // namespace varnik
