// ico_file.cpp: the icon directory (6 bytes), one 16-byte entry per image, then the images.
#include "tools/ico_file.h"

#include <cstdint>
#include <limits>

namespace varnik {

namespace {

// The file is little-endian throughout.
void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}

}  // namespace

std::string icoFile(const std::vector<IcoImage>& images) {
  if (images.empty() || images.size() > std::numeric_limits<std::uint16_t>::max()) return {};
  constexpr std::uint32_t kDirectoryBytes = 6;
  constexpr std::uint32_t kEntryBytes = 16;
  std::string out;
  put16(out, 0);  // reserved
  put16(out, 1);  // 1: icon (2 would be a cursor)
  put16(out, static_cast<std::uint32_t>(images.size()));
  std::uint64_t offset = kDirectoryBytes + kEntryBytes * images.size();
  for (const IcoImage& image : images) {
    if (image.pixels < 1 || image.pixels > 256) return {};
    if (offset + image.png.size() > std::numeric_limits<std::uint32_t>::max()) return {};
    // A side of 256 does not fit the byte: 0 stands for it.
    const auto side = static_cast<std::uint32_t>(image.pixels % 256);
    out += static_cast<char>(side);  // width
    out += static_cast<char>(side);  // height
    out += '\0';                     // no palette
    out += '\0';                     // reserved
    put16(out, 1);                   // colour planes
    put16(out, 32);                  // bits per pixel: RGBA
    put32(out, static_cast<std::uint32_t>(image.png.size()));
    put32(out, static_cast<std::uint32_t>(offset));
    offset += image.png.size();
  }
  for (const IcoImage& image : images) out += image.png;
  return out;
}

}  // namespace varnik
