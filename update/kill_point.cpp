// kill_point.cpp: SIGKILL at a named point when a test asks for it.
#include "update/kill_point.h"

#include <csignal>
#include <cstdlib>

namespace varnik {

void killPoint(std::string_view name) {
  const char* wanted = std::getenv(kKillPointVariable);
  if (wanted != nullptr && name == wanted) std::raise(SIGKILL);
}

}  // namespace varnik
