// temp_folder.cpp: a random-named folder under GetTempPathW. It takes the access list of the
// user's temp folder, which lies in the user's profile and is the user's alone.
#include "platform/temp_folder.h"

#include <system_error>

#include "platform/win32/wide.h"

namespace varnik {

std::optional<PrivateTempFolder> PrivateTempFolder::create() {
  wchar_t base[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, base);
  if (length == 0 || length > MAX_PATH) return std::nullopt;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path path =
        std::filesystem::path(std::wstring(base, length)) / (L"varnik-update-" + randomNamePart(8));
    if (::CreateDirectoryW(path.c_str(), nullptr)) return PrivateTempFolder(path);
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace varnik
