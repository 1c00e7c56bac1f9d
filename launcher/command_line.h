// command_line.h: Windows command lines, which hand a program one text rather than a list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// What follows the program's own name in a command line, exactly as written (separating
// blanks dropped): the launcher hands it on unchanged.
std::wstring argumentsText(std::wstring_view commandLine);

// One argument quoted so that the C runtime's parsing gives it back unchanged.
std::wstring quotedArgument(std::wstring_view argument);

// The command line that starts program with the arguments.
std::wstring commandLine(std::wstring_view program, const std::vector<std::wstring>& arguments);

}  // namespace varnik
