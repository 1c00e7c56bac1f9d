// command_line_test.cpp: --version, --help and what is refused, read before any window exists.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace varnik {
namespace {

TEST(CommandLine, VersionHelpAndRefusals) {
  struct Case {
    std::vector<std::string> args;
    bool run;
    int status;
    std::string out;  // expected stdout
    std::string err;  // expected stderr
  };
  const std::string help = helpText();
  const Case cases[] = {
      {{"varnik-sudoku"}, true, 0, "", ""},
      {{"varnik-sudoku", "--version"}, false, 0, "varnik-sudoku 1.7\n", ""},
      {{"varnik-sudoku", "-v"}, false, 0, "varnik-sudoku 1.7\n", ""},
      {{"varnik-sudoku", "--help"}, false, 0, help, ""},
      {{"varnik-sudoku", "-h", "--version"}, false, 0, help, ""},
      {{"varnik-sudoku", "--bogus"},
       false,
       2,
       "",
       "varnik-sudoku: Unknown option 'bogus'. Try --help.\n"},
      {{"varnik-sudoku", "-platform", "xcb"},
       false,
       2,
       "",
       "varnik-sudoku: Unknown option 'platform'. Try --help.\n"},
      {{"varnik-sudoku", "puzzle.txt"},
       false,
       2,
       "",
       "varnik-sudoku: Unexpected argument 'puzzle.txt'. Try --help.\n"},
      {{"varnik-sudoku", "--version=2"},
       false,
       2,
       "",
       "varnik-sudoku: Unexpected value after '--version'. Try --help.\n"},
  };
  for (const Case& c : cases) {
    const CommandLine line = readCommandLine(c.args);
    const std::string shown = c.args.size() > 1 ? c.args[1] : "(none)";
    EXPECT_EQ(line.run, c.run) << shown;
    EXPECT_EQ(line.exitStatus, c.status) << shown;
    EXPECT_EQ(line.out, c.out) << shown;
    EXPECT_EQ(line.err, c.err) << shown;
  }
}

TEST(CommandLine, HelpListsOptionsAndEnvironment) {
  const std::string help = helpText();
  for (const char* part : {"Usage: varnik-sudoku [options]", "-h, --help", "-v, --version",
                           "VARNIK_SITE_BASE", "VARNIK_SCREENSHOT", "QT_SCALE_FACTOR"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace varnik
