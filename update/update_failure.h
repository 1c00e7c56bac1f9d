// update_failure.h: why an update did not happen, one cause each, as the companion reports it
// to the game (a word on its "failed" line) and as update.log records it.
#pragma once

#include <optional>
#include <string_view>

namespace varnik {

enum class UpdateFailure {
  Download,     // the archive could not be fetched whole
  Refused,      // the archive or the release in it failed a check
  DiskFull,     // no room to unpack or install it
  NotWritable,  // the program folder cannot be written
  Busy,         // another update of this program folder is running
  Platform,     // the release is for another platform (the site's mistake)
};

// The word for the cause on the companion's "failed" line and in the log.
std::string_view failureWord(UpdateFailure failure);
std::optional<UpdateFailure> failureFromWord(std::string_view word);

// The cause a file step's or the extraction's message stands for (the system's own words for a
// full disk or a folder that cannot be written); `otherwise` when it names none.
UpdateFailure failureOfMessage(std::string_view why, UpdateFailure otherwise);

}  // namespace varnik
