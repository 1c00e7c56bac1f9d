// update_texts.h: what the update window and the start say when an update does not happen, one
// short text per cause.
#pragma once

#include <string_view>

#include "update/update_failure.h"

namespace varnik {

inline constexpr std::string_view failureText(UpdateFailure failure) {
  switch (failure) {
    case UpdateFailure::Refused:
      return "更新包未通过校验，已放弃安装。";
    case UpdateFailure::DiskFull:
      return "磁盘空间不足，无法更新。";
    case UpdateFailure::NotWritable:
      return "程序文件夹无法写入，无法更新。";
    case UpdateFailure::Busy:
      return "另一个更新正在进行，请稍后再试。";
    case UpdateFailure::Download:
      break;
  }
  return "下载失败,请重试！";
}

// Said once at the start after an update was refused by the updater or rolled back.
inline constexpr std::string_view kNotInstalledText = "上次的更新未能安装，已继续使用原来的版本。";

}  // namespace varnik
