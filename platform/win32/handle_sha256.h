// handle_sha256.h: the digest of an open file handle, so that the archive is checked and
// unpacked from the same open file.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace varnik {

// Reads the file from its current position to the end; nullopt on a read error.
std::optional<std::string> sha256HexOfHandle(HANDLE file);

}  // namespace varnik
