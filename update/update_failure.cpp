// update_failure.cpp: the causes' words and the file errors behind them.
#include "update/update_failure.h"

#include <cerrno>

namespace varnik {
namespace {

struct Word {
  UpdateFailure failure;
  std::string_view word;
};

constexpr Word kWords[] = {
    {UpdateFailure::Download, "download"},  {UpdateFailure::Refused, "refused"},
    {UpdateFailure::DiskFull, "disk-full"}, {UpdateFailure::NotWritable, "not-writable"},
    {UpdateFailure::Busy, "busy"},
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

UpdateFailure failureOfError(int error, UpdateFailure otherwise) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return UpdateFailure::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return UpdateFailure::NotWritable;
    default:
      return otherwise;
  }
}

}  // namespace varnik
