// command_line.cpp: --help, --version, and nothing else.
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include "app/identity.h"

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
  std::string text = std::string("Usage: ") + kProgram + " [options]\n" +
                     std::string(kProductName) + ": a Sudoku game and solving assistant.\n\n" +
                     "Options:\n" + optionLine(kHelp) + optionLine(kVersion) + "\nEnvironment:\n";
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
  } else if (!parser.positionalArguments().isEmpty()) {
    result.err = std::string(kProgram) + ": Unexpected argument '" +
                 parser.positionalArguments().first().toStdString() + "'. Try --help.\n";
    stop(2);
  } else if (parser.isSet(help)) {
    result.out = helpText();
    stop(0);
  } else if (parser.isSet(version)) {
    result.out = std::string(kProgram) + " " + std::string(appVersion()) + "\n";
    stop(0);
  }
  return result;
}

}  // namespace varnik
