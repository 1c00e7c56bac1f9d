// staging.h: names the update keeps in the program folder, shared by the companion, the
// updater and the game.
//
//   tmp/, .staging-XXXXXX/   what the updater that installed over the program's files left;
//                            removed at the next start (the versions' own layout is in
//                            release_layout.h)
// Whoever stages or installs a release holds the update lock (platform/update_lock.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnik {

inline constexpr const char* kStagedFolderName = "tmp";
inline constexpr const char* kStagingPrefix = ".staging-";

// The game starts the updater with its own process id in this variable (platform/process.h's
// currentProcessId), and the updater waits for that process to end before it touches a file.
inline constexpr const char* kUpdateFromPidVariable = "VARNIK_UPDATE_FROM_PID";

// The archive's file name: the last "/"-separated segment of the address without its query or
// fragment, or the whole address when it has no "/". Empty for a name that is empty, "." or
// "..", or holds "\" or a NUL.
std::optional<std::string> archiveFileName(std::string_view url);

}  // namespace varnik
