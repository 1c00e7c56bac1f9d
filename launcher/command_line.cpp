// command_line.cpp: Windows command lines, by the C runtime's quoting rules.
#include "launcher/command_line.h"

namespace varnik {

std::wstring argumentsText(std::wstring_view line) {
  std::size_t at = 0;
  // The program's name ends at the first blank outside quotes; it holds no escapes.
  bool quoted = false;
  for (; at < line.size(); ++at) {
    if (line[at] == L'"') quoted = !quoted;
    if (!quoted && (line[at] == L' ' || line[at] == L'\t')) break;
  }
  while (at < line.size() && (line[at] == L' ' || line[at] == L'\t')) ++at;
  return std::wstring(line.substr(at));
}

std::wstring quotedArgument(std::wstring_view argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
    return std::wstring(argument);
  }
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');  // before the closing quote
  out += L'"';
  return out;
}

std::wstring commandLine(std::wstring_view program, const std::vector<std::wstring>& arguments) {
  std::wstring line = quotedArgument(program);
  for (const std::wstring& argument : arguments) line += L" " + quotedArgument(argument);
  return line;
}

}  // namespace varnik
