// not_installed_text.cpp: the notice's cause to the player's text.
#include "startup/not_installed_text.h"

#include "look/texts.h"
#include "update/update_failure.h"

namespace varnik {

std::string_view notInstalledText(std::string_view cause) {
  const std::optional<UpdateFailure> failure = failureFromWord(cause);
  if (failure == UpdateFailure::DiskFull) return kNotInstalledDiskFullText;
  if (failure == UpdateFailure::NotWritable) return kNotInstalledNotWritableText;
  return kNotInstalledText;
}

}  // namespace varnik
