// update_failure.cpp: the causes' words and the file errors behind them.
#include "update/update_failure.h"

namespace varnik {
namespace {

struct Word {
  UpdateFailure failure;
  std::string_view word;
};

constexpr Word kWords[] = {
    {UpdateFailure::Download, "download"},  {UpdateFailure::Refused, "refused"},
    {UpdateFailure::DiskFull, "disk-full"}, {UpdateFailure::NotWritable, "not-writable"},
    {UpdateFailure::Busy, "busy"},          {UpdateFailure::Platform, "platform"},
};

}  // namespace

std::string_view failureWord(UpdateFailure failure) {
  for (const Word& word : kWords) {
    if (word.failure == failure) return word.word;
  }
  return "download";
}

std::optional<UpdateFailure> failureFromWord(std::string_view text) {
  for (const Word& word : kWords) {
    if (word.word == text) return word.failure;
  }
  return std::nullopt;
}

UpdateFailure failureOfMessage(std::string_view why, UpdateFailure otherwise) {
  // The POSIX texts, then the Windows ones (the English system's words).
  for (const std::string_view full :
       {"No space left", "Disk quota exceeded", "not enough space on the disk"}) {
    if (why.find(full) != std::string_view::npos) return UpdateFailure::DiskFull;
  }
  for (const std::string_view closed :
       {"Permission denied", "Read-only file system", "Operation not permitted", "Access is denied",
        "write protected"}) {
    if (why.find(closed) != std::string_view::npos) return UpdateFailure::NotWritable;
  }
  return otherwise;
}

}  // namespace varnik
