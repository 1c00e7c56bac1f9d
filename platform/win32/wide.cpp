// wide.cpp: random name parts.
#include "platform/win32/wide.h"

#include <bcrypt.h>

#include <vector>

namespace varnik {

std::wstring randomNamePart(std::size_t length) {
  static constexpr wchar_t kLetters[] =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::vector<unsigned char> bytes(length);
  ::BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()),
                    BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  std::wstring name;
  // 62 letters: the small bias of the modulo does not matter for a name that is retried anyway.
  for (const unsigned char b : bytes) name.push_back(kLetters[b % 62]);
  return name;
}

}  // namespace varnik
