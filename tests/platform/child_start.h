// child_start.h: how the platform tests start their child program (platform_process_child),
// which lies beside them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "platform/program_folder.h"

namespace varnik::testing {

inline ProcessStart childStart(std::vector<std::string> arguments) {
  ProcessStart how;
  // argv[0] is not at hand in a test; the system says where the test runs from.
#ifdef _WIN32
  how.program = programFolder("") / "platform_process_child.exe";
#else
  how.program = programFolder("") / "platform_process_child";
#endif
  how.arguments = std::move(arguments);
  return how;
}

}  // namespace varnik::testing
