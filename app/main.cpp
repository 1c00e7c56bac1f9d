// main.cpp: Varnik's entry point.
#include "app/start_up.h"

int main(int argc, char** argv) {
  return varnik::startUp(argc, argv);
}
