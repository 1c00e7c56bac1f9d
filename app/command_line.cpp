// command_line.cpp: --help, --version, and a puzzle to open.
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/identity.h"
#include "core/puzzle_text.h"

namespace varnik {
namespace {

constexpr const char* kProgram = "varnik-sudoku";

struct OptionText {
  const char* shortName;
  const char* longName;
  const char* description;
};
constexpr OptionText kHelp{"h", "help", "Show this help and exit."};
constexpr OptionText kVersion{"v", "version", "Show the program's version and exit."};

struct VariableText {
  const char* name;
  const char* description;
};
// A puzzle file is a few lines of text; anything far longer is not one.
constexpr std::streamsize kPuzzleFileLimit = 64 * 1024;

// Reads at most the limit; nothing when the file cannot be opened.
std::optional<std::string> readSmallFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text(static_cast<std::size_t>(kPuzzleFileLimit) + 1, '\0');
  file.read(text.data(), kPuzzleFileLimit + 1);
  if (file.bad()) return std::nullopt;
  text.resize(static_cast<std::size_t>(file.gcount()));
  return text;
}

// The puzzle an argument names: its own text, or the text of the file it names. Sets `error` to
// the line for stderr when it is neither.
std::string puzzleArgument(const std::string& argument, std::string& error) {
  const PuzzleText own = parsePuzzleText(argument);
  if (own.ok()) return argument;
  const std::optional<std::string> file = readSmallFile(argument);
  if (!file) {
    error = std::string(kProgram) + ": '" + argument +
            "' is neither a puzzle nor a readable file: " + own.error + " Try --help.\n";
    return {};
  }
  if (file->size() > static_cast<std::size_t>(kPuzzleFileLimit)) {
    error = std::string(kProgram) + ": '" + argument + "' is too long for a puzzle.\n";
    return {};
  }
  const PuzzleText inFile = parsePuzzleText(*file);
  if (!inFile.ok()) {
    error = std::string(kProgram) + ": '" + argument + "' holds no puzzle: " + inFile.error + "\n";
    return {};
  }
  return *file;
}

constexpr VariableText kVariables[] = {
    {kSiteBaseVariable,
     "Web site to ask for updates and to open from the menu instead of\n"
     "the built-in one (an absolute http:// or https:// address ending in /)."},
    {"VARNIK_SCREENSHOT", "Write a PNG picture of the first window to this file, then exit."},
    {"QT_QPA_PLATFORM", "Qt's display platform (xcb, wayland, offscreen)."},
    {"QT_SCALE_FACTOR", "Scale of the windows, e.g. 2 on a high-density screen."},
};

QCommandLineOption option(const OptionText& text) {
  return QCommandLineOption(
      {QString::fromLatin1(text.shortName), QString::fromLatin1(text.longName)},
      QString::fromLatin1(text.description));
}

std::string optionLine(const OptionText& text) {
  std::string names = std::string("-") + text.shortName + ", --" + text.longName;
  names.resize(20, ' ');
  return "  " + names + text.description + "\n";
}

// Continuation lines of a description line up under its first line.
std::string indented(const char* text, std::size_t column) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) {
    out += *c;
    if (*c == '\n') out.append(column, ' ');
  }
  return out;
}

}  // namespace

std::string helpText() {
  std::string text =
      std::string("Usage: ") + kProgram + " [options] [PUZZLE | FILE]\n" +
      std::string(kProductName) + ": a Sudoku game and solving assistant.\n\n" +
      "PUZZLE is 81 characters in row order (1-9 a digit, 0 or . an empty cell); FILE holds\n" +
      "one, or a grid of text with spaces, |, - and + between the digits. It opens as your\n" +
      "own puzzle instead of a new deal.\n\n" + "Options:\n" + optionLine(kHelp) +
      optionLine(kVersion) + "\nEnvironment:\n";
  for (const VariableText& v : kVariables) {
    std::string name = v.name;
    name.resize(20, ' ');
    text += "  " + name + indented(v.description, 22) + "\n";
  }
  return text;
}

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromLocal8Bit(a.c_str());
  if (list.isEmpty()) list << QString::fromLatin1(kProgram);

  QCommandLineParser parser;
  // "-platform" is one unknown word, not eight unknown letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help = option(kHelp);
  const QCommandLineOption version = option(kVersion);
  parser.addOption(help);
  parser.addOption(version);

  CommandLine result;
  const auto stop = [&result](int status) {
    result.run = false;
    result.exitStatus = status;
  };
  if (!parser.parse(list)) {
    result.err = std::string(kProgram) + ": " + parser.errorText().toStdString() + " Try --help.\n";
    stop(2);
  } else if (parser.positionalArguments().size() > 1) {
    result.err = std::string(kProgram) + ": Unexpected argument '" +
                 parser.positionalArguments().at(1).toStdString() + "'. Try --help.\n";
    stop(2);
  } else if (parser.isSet(help)) {
    result.out = helpText();
    stop(0);
  } else if (parser.isSet(version)) {
    result.out = std::string(kProgram) + " " + std::string(appVersion()) + "\n";
    stop(0);
  } else if (!parser.positionalArguments().isEmpty()) {
    result.puzzle = puzzleArgument(parser.positionalArguments().first().toStdString(), result.err);
    if (!result.err.empty()) stop(2);
  }
  return result;
}

}  // namespace varnik
