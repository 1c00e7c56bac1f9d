// puzzle_text.cpp: reading and writing puzzles as text.
#include "core/puzzle_text.h"

namespace varnik {

namespace {

bool isFrame(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '|' || ch == '-' || ch == '+';
}

bool isEmptyCell(char ch) {
  return ch == '0' || ch == '.' || ch == '*' || ch == '_';
}

}  // namespace

PuzzleText parsePuzzleText(std::string_view text) {
  PuzzleText result;
  int count = 0;
  int line = 1;
  for (const char ch : text) {
    if (ch == '\n') ++line;
    if (isFrame(ch)) continue;
    const bool digit = ch >= '1' && ch <= '9';
    if (!digit && !isEmptyCell(ch)) {
      const auto byte = static_cast<unsigned char>(ch);
      result.error = "第" + std::to_string(line) + "行有不认识的字符" +
                     (byte >= 0x20 && byte < 0x7F ? "“" + std::string(1, ch) + "”" : "") +
                     "：只能是数字1-9、表示空格的0 . * _ 和分隔符 | - +";
      return result;
    }
    if (count < 81) {
      result.cells[static_cast<std::size_t>(count)] =
          static_cast<std::uint8_t>(digit ? ch - '0' : 0);
    }
    ++count;
  }
  if (count != 81) {
    result.error = "找到" + std::to_string(count) + "格，一道题应有81格";
    result.cells = {};
  }
  return result;
}

std::string puzzleText(const Cells& cells) {
  std::string text;
  text.reserve(81);
  for (const std::uint8_t d : cells) text += d == 0 ? '.' : static_cast<char>('0' + d);
  return text;
}

}  // namespace varnik
