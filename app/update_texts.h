// update_texts.h: the look's text for each cause an update fails for.
#pragma once

#include <string_view>

#include "look/texts.h"
#include "update/update_failure.h"

namespace varnik {

inline constexpr std::string_view failureText(UpdateFailure failure) {
  switch (failure) {
    case UpdateFailure::Refused:
      return kUpdateRefusedText;
    case UpdateFailure::DiskFull:
      return kDiskFullText;
    case UpdateFailure::NotWritable:
      return kFolderNotWritableText;
    case UpdateFailure::Busy:
      return kUpdateRunningText;
    case UpdateFailure::Download:
      break;
  }
  return kDownloadFailedText;
}

}  // namespace varnik
