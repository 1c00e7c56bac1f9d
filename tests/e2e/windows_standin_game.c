/* A Windows game that cannot start: it answers --version like the real one (so the updater
   takes it) and exits at once otherwise, before any window. VERSION comes from the build. */
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "--version") == 0) {
    printf("varnik-sudoku %s\n", VERSION);
    return 0;
  }
  return 3;
}
