// sha256.cpp: SHA-256 through BCrypt's hash objects.
#include "platform/sha256.h"

#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <array>
#include <vector>

#include "platform/win32/handle_sha256.h"
#include "platform/win32/wide.h"

namespace varnik {
namespace {

// One digest in progress; empty when BCrypt refused (then every digest is "").
class Sha256 {
 public:
  Sha256() {
    if (!BCRYPT_SUCCESS(
            ::BCryptOpenAlgorithmProvider(&m_algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
      m_algorithm = nullptr;
      return;
    }
    if (!BCRYPT_SUCCESS(::BCryptCreateHash(m_algorithm, &m_hash, nullptr, 0, nullptr, 0, 0))) {
      m_hash = nullptr;
    }
  }
  ~Sha256() {
    if (m_hash != nullptr) ::BCryptDestroyHash(m_hash);
    if (m_algorithm != nullptr) ::BCryptCloseAlgorithmProvider(m_algorithm, 0);
  }
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  bool add(const void* data, std::size_t size) {
    if (m_hash == nullptr) return false;
    auto* bytes = static_cast<PUCHAR>(const_cast<void*>(data));
    while (size > 0) {
      const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(size, 1u << 30));
      if (!BCRYPT_SUCCESS(::BCryptHashData(m_hash, bytes, chunk, 0))) return false;
      bytes += chunk;
      size -= chunk;
    }
    return true;
  }
  std::optional<std::string> finish() {
    std::array<unsigned char, 32> digest{};
    if (m_hash == nullptr ||
        !BCRYPT_SUCCESS(::BCryptFinishHash(m_hash, digest.data(), digest.size(), 0))) {
      return std::nullopt;
    }
    return lowerHexOf(digest.data(), digest.size());
  }

 private:
  BCRYPT_ALG_HANDLE m_algorithm = nullptr;
  BCRYPT_HASH_HANDLE m_hash = nullptr;
};

}  // namespace

std::string sha256Hex(std::string_view data) {
  Sha256 hash;
  if (!hash.add(data.data(), data.size())) return {};
  return hash.finish().value_or(std::string());
}

std::optional<std::string> sha256HexOfHandle(HANDLE file) {
  Sha256 hash;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      return std::nullopt;
    }
    if (got == 0) break;
    if (!hash.add(buffer.data(), got)) return std::nullopt;
  }
  return hash.finish();
}

std::optional<std::string> sha256HexOfFile(const std::string& path) {
  const UniqueHandle file(::CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                                        nullptr));
  if (!file) return std::nullopt;
  return sha256HexOfHandle(file.get());
}

}  // namespace varnik
