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
  for (const std::string_view full : {"No space left", "Disk quota exceeded"}) {
    if (why.find(full) != std::string_view::npos) return UpdateFailure::DiskFull;
  }
  for (const std::string_view closed :
       {"Permission denied", "Read-only file system", "Operation not permitted"}) {
    if (why.find(closed) != std::string_view::npos) return UpdateFailure::NotWritable;
  }
  return otherwise;
}

}  // namespace varnik
