// kill_point.h: named points in the update's steps where a test can end the process as a kill
// would. When the environment variable VARNIK_KILL_POINT names the point, the process sends
// itself SIGKILL there; otherwise nothing happens. Tests set it to show that a kill at each
// step leaves a folder whose next start runs a whole version.
#pragma once

#include <string_view>

namespace varnik {

inline constexpr const char* kKillPointVariable = "VARNIK_KILL_POINT";

void killPoint(std::string_view name);

}  // namespace varnik
