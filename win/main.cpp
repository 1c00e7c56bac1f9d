// main.cpp: Varnik's entry point on Windows: the wide command line as UTF-8 arguments.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "win/start_up.h"
#include "win/wide_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(varnik::utf8Text(words[i]));
  LocalFree(words);
  return varnik::startUp(arguments);
}
