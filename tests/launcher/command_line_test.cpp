// command_line_test.cpp: the launcher's Windows command lines, by the C runtime's rules.
#include "launcher/command_line.h"

#include <gtest/gtest.h>

namespace varnik {
namespace {

TEST(CommandLineTest, QuotesOnlyWhatTheRuntimeWouldSplitOrEat) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"--version", L"--version"},
      {L"", L"\"\""},
      {L"two words", L"\"two words\""},
      {L"C:\\Program Files\\Varnik\\", L"\"C:\\Program Files\\Varnik\\\\\""},
      {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
      {L"a\\\"b", L"\"a\\\\\\\"b\""},
      {L"C:\\plain\\path", L"C:\\plain\\path"},
      {L"数独 游戏", L"\"数独 游戏\""},
  };
  for (const auto& [argument, quoted] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(argument)));
    EXPECT_EQ(quotedArgument(argument), quoted);
  }
  EXPECT_EQ(commandLine(L"C:\\V 1\\varnik-sudoku.exe", {L"--help", L"x y"}),
            L"\"C:\\V 1\\varnik-sudoku.exe\" --help \"x y\"");
}

TEST(CommandLineTest, ArgumentsFollowTheProgramsNameAsWritten) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"varnik-sudoku.exe --version", L"--version"},
      {L"\"C:\\My Games\\varnik-sudoku.exe\"  \"a b\" \\\"c", L"\"a b\" \\\"c"},
      {L"\"C:\\My Games\\varnik-sudoku.exe\"", L""},
      {L"varnik-sudoku.exe\t-h", L"-h"},
  };
  for (const auto& [line, arguments] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(line)));
    EXPECT_EQ(argumentsText(line), arguments);
  }
}

}  // namespace
}  // namespace varnik
