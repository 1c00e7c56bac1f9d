// kill_point.cpp: a kill at a named point when a test asks for it.
#include "update/kill_point.h"

#include <csignal>
#include <cstdlib>

namespace varnik {

void killPoint(std::string_view name) {
  const char* wanted = std::getenv(kKillPointVariable);
  if (wanted == nullptr || name != wanted) return;
#ifdef SIGKILL
  std::raise(SIGKILL);
#endif
  // Windows has no SIGKILL: the process ends at once as a kill would, nothing flushed or run,
  // with the status a kill gives on Linux.
  std::_Exit(128 + 9);
}

}  // namespace varnik
