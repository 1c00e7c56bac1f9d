// standin_game.cpp: a stand-in for the game (and, without its note, for any other program of a
// release) in the update tests; one program for both systems. Its note, <own name>.standin
// beside it, says which version it is and how it behaves:
//   works            notes its start in $RUNS and reports its window when a launcher watches
//   exits            notes its start and exits with status 3
//   hangs            notes its start and never shows a window (sleeps 30 s)
//   missing-library  cannot start, as a game whose libraries are missing (status 127)
//   echo             writes its own path and its arguments to $OUT and exits with status 7
// The others answer --version as the game does.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/program_folder.h"
#include "platform/started_signal.h"

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // "\n", as the game writes it
#endif
  varnik::StartedSignal started = varnik::StartedSignal::fromEnvironment();
  const std::filesystem::path self(argv[0]);
  std::ifstream note(varnik::programFolder(argv[0]) / (self.stem().string() + ".standin"));
  std::string version;
  std::string kind;
  if (!(note >> version >> kind)) return 0;
  if (kind == "missing-library") {
    std::fputs("error while loading shared libraries: libvarnik.so\n", stderr);
    return 127;
  }
  if (kind == "echo") {
    std::string line = argv[0];
    for (int i = 1; i < argc; ++i) line += std::string(" ") + argv[i];
    if (const char* out = std::getenv("OUT")) std::ofstream(out, std::ios::binary) << line << '\n';
    return 7;
  }
  if (argc > 1 && std::string(argv[1]) == "--version") {
    std::printf("varnik-sudoku %s\n", version.c_str());
    return 0;
  }
  if (const char* runs = std::getenv("RUNS")) {
    std::ofstream(runs, std::ios::binary | std::ios::app) << version << '\n';
  }
  if (kind == "works") {
    started.send();
    return 0;
  }
  if (kind == "exits") return 3;
  std::this_thread::sleep_for(std::chrono::seconds(30));
  return 0;
}
