// archive.cpp: zip extraction on Windows (the Windows update archive is a zip): our own reader of
// the central directory, zlib for the data, every name checked before anything is written and
// nothing written through a link.
#include "platform/archive.h"

#include <filesystem>
#include <vector>

#include "platform/extract_budget.h"
#include "platform/sha256.h"
#include "platform/win32/entry_name.h"
#include "platform/win32/handle_sha256.h"
#include "platform/win32/wide.h"
#include "platform/win32/zip_reader.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

bool isLink(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Makes the folders of `relative` below `root` (all of it when `lastToo`), refusing to pass
// through a link or junction already there. "" on success.
std::string prepareFolders(const fs::path& root, const fs::path& relative, bool lastToo) {
  fs::path at = root;
  std::vector<fs::path> parts(relative.begin(), relative.end());
  if (!lastToo && !parts.empty()) parts.pop_back();
  for (const fs::path& part : parts) {
    if (part.empty() || part == L".") continue;
    at /= part;
    if (isLink(at)) return "refused a path through a link: " + toUtf8(relative.wstring());
    if (!::CreateDirectoryW(at.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
      return "cannot create " + toUtf8(at.wstring()) + ": " + systemErrorText(::GetLastError());
    }
    const DWORD attributes = ::GetFileAttributesW(at.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      return "not a folder: " + toUtf8(at.wstring());
    }
  }
  return {};
}

std::string entryRefusal(const ZipEntry& entry, const ExtractLimits& limits) {
  // Without the UTF-8 flag a name is in an old code page; only ASCII reads the same.
  if (!entry.utf8Flag &&
      std::any_of(entry.name.begin(), entry.name.end(), [](char c) { return c & 0x80; })) {
    return "entry name is not UTF-8: " + entry.name;
  }
  if (std::string why = entryNameRefusal(entry.name, limits); !why.empty()) {
    return why + ": " + entry.name;
  }
  if (entry.kind == ZipEntry::Kind::Link) return "symbolic link: " + entry.name;
  if (entry.kind == ZipEntry::Kind::Other) return "not a file or folder: " + entry.name;
  if (entry.encrypted) return "encrypted entry: " + entry.name;
  return {};
}

ExtractResult extractFrom(HANDLE archive, const std::string& outputDir, const ExtractLimits& limits,
                          const ExtractProgress& progress) {
  ExtractResult result;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(archive, &size)) {
    result.error = "archive is not a readable regular file";
    return result;
  }
  const auto archiveSize = static_cast<std::uint64_t>(size.QuadPart);
  const std::optional<std::vector<ZipEntry>> entries = readZipDirectory(archive, result.error);
  if (!entries) return result;
  const fs::path root(toWide(outputDir));
  std::error_code error;
  fs::create_directories(root, error);
  if (error) {
    result.error = "cannot create " + outputDir + ": " + error.message();
    return result;
  }
  std::vector<char> buffer;
  for (const ZipEntry& entry : *entries) {
    if (limits.cancel != nullptr && limits.cancel->load()) {
      result.error = "cancelled";
      return result;
    }
    if (++result.entries > limits.maxEntries) {
      result.error = "too many entries";
      return result;
    }
    if (std::string why = entryRefusal(entry, limits); !why.empty()) {
      result.error = "refused " + why;
      return result;
    }
    const fs::path relative(toWide(entry.name));
    if (entry.kind == ZipEntry::Kind::Folder) {
      if (std::string why = prepareFolders(root, relative, true); !why.empty()) {
        result.error = why;
        return result;
      }
      continue;
    }
    std::uint64_t entryLimit = 0;
    result.error = fileRefusal(limits, entry.name, entry.size, result.bytesWritten, entryLimit);
    if (!result.error.empty()) return result;
    if (std::string why = prepareFolders(root, relative, false); !why.empty()) {
      result.error = why;
      return result;
    }
    const fs::path target = root / relative;
    if (isLink(target)) {
      result.error = "refused a path through a link: " + entry.name;
      return result;
    }
    const UniqueHandle out(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                         nullptr));
    if (!out) {
      result.error = "cannot write entry " + entry.name + ": " + systemErrorText(::GetLastError());
      return result;
    }
    std::uint64_t entryBytes = 0;
    const auto write = [&](const char* data, std::size_t n) {
      if (limits.cancel != nullptr && limits.cancel->load()) {
        result.error = "cancelled";
        return false;
      }
      result.error = blockRefusal(limits, result.bytesWritten, entryBytes, entryLimit, n);
      if (!result.error.empty()) return false;
      DWORD written = 0;
      if (!::WriteFile(out.get(), data, static_cast<DWORD>(n), &written, nullptr) || written != n) {
        result.error = "write error: " + systemErrorText(::GetLastError());
        return false;
      }
      entryBytes += n;
      result.bytesWritten += n;
      if (progress) progress(result.bytesWritten, archiveSize);
      return true;
    };
    std::string readError;
    if (!readZipEntry(archive, entry, write, readError)) {
      if (result.error.empty()) result.error = readError;
      return result;
    }
  }
  result.ok = true;
  return result;
}

UniqueHandle openArchive(const std::string& path) {
  return UniqueHandle(::CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

ExtractResult extractArchive(const std::string& archivePath, const std::string& outputDir,
                             const ExtractLimits& limits, const ExtractProgress& progress) {
  return verifyAndExtract(archivePath, ArchiveExpectation{}, outputDir, limits, progress);
}

std::optional<std::string> readArchiveFile(ArchiveFile archive, std::string_view name,
                                           std::size_t maxBytes, std::string& error) {
  const HANDLE file = handleOf(archive);
  const std::optional<std::vector<ZipEntry>> entries = readZipDirectory(file, error);
  if (!entries) return std::nullopt;
  for (const ZipEntry& entry : *entries) {
    if (entry.name != name || entry.kind != ZipEntry::Kind::File) continue;
    std::string data;
    bool tooLarge = false;
    const auto keep = [&](const char* bytes, std::size_t n) {
      if (n > maxBytes - data.size()) {
        tooLarge = true;
        return false;
      }
      data.append(bytes, n);
      return true;
    };
    if (!readZipEntry(file, entry, keep, error)) {
      if (tooLarge) error = std::string(name) + " is too large";
      return std::nullopt;
    }
    return data;
  }
  error = "the archive has no " + std::string(name);
  return std::nullopt;
}

ExtractResult verifyAndExtract(const std::string& archivePath, const ArchiveExpectation& expected,
                               const std::string& outputDir, const ExtractLimits& limits,
                               const ExtractProgress& progress,
                               const BeforeExtract& beforeExtract) {
  ExtractResult result;
  const UniqueHandle archive = openArchive(archivePath);
  if (!archive) {
    result.error = "cannot open " + archivePath;
    return result;
  }
  LARGE_INTEGER size{};
  if (expected.size && (!::GetFileSizeEx(archive.get(), &size) ||
                        static_cast<std::uint64_t>(size.QuadPart) != *expected.size)) {
    result.error = "archive does not have its expected size";
    return result;
  }
  if (!expected.sha256.empty()) {
    const auto digest = sha256HexOfHandle(archive.get());
    if (!digest || !sameSha256(expected.sha256, *digest)) {
      result.error = "archive does not match its sha256";
      return result;
    }
  }
  ExtractLimits decided = limits;
  if (beforeExtract) {
    if (std::string why = beforeExtract(handleValue(archive.get()), decided); !why.empty()) {
      result.error = why;
      return result;
    }
  }
  return extractFrom(archive.get(), outputDir, decided, progress);
}

}  // namespace varnik
