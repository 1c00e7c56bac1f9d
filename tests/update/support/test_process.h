// test_process.h: running the real updater and launcher from a test, with a time limit, and
// ending whatever they left running.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnik::testing {

struct Exit {
  bool killed = false;  // ended by a kill point (SIGKILL; on Windows the status 137)
  int status = -1;
};

class TestProcesses {
 public:
  TestProcesses() = default;
  TestProcesses(const TestProcesses&) = delete;
  TestProcesses& operator=(const TestProcesses&) = delete;
  ~TestProcesses();

  // Runs the program with the arguments. environment holds NAME=value entries: the whole
  // environment on POSIX, additions to the test's own on Windows (which needs its system
  // variables). After `limit` the program and what it started are ended (a game that hangs:
  // the player closes it) and the result is {false, -1}.
  Exit run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
           const std::vector<std::string>& environment, std::chrono::milliseconds limit);

  // Ends every process whose program lives below folder, and everything run() started; returns
  // how many it found below folder.
  int endStrays(const std::filesystem::path& folder);

 private:
  std::vector<std::intptr_t> m_started;  // POSIX: process groups; Windows: job objects
};

}  // namespace varnik::testing
