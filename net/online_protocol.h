// online_protocol.h: the lines varnik-online writes about an update, and their reading.
// Both sides use these functions, so the format lives in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/download_progress.h"
#include "net/update_job.h"

namespace varnik {

std::string progressLine(const ProgressFigures& figures);  // "progress P S D T"
std::string unpackingLine(int percent);                    // "unpacking P"
std::string resultLine(const UpdateJobResult& result);     // "done ...", "failed ...", "cancelled"

// One line read back.
struct OnlineReport {
  enum class Kind { Progress, Unpacking, Done, Failed, Cancelled };
  Kind kind = Kind::Failed;
  ProgressFigures figures;  // Progress
  int percent = 0;          // Unpacking
  std::string text;         // Done: the updater; Failed: the reason
};
std::optional<OnlineReport> parseOnlineReport(std::string_view line);

}  // namespace varnik
