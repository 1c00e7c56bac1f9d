// zip_writer.h: writes zip archives with zlib, for the tests of the Windows build, where
// libarchive's writers are not at hand. Entries are written as a Unix zip tool writes them:
// the type and mode in the external attributes, UTF-8 names flagged.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace varnik::testing {

namespace zip {

inline void put16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
inline void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// Raw deflate of data followed by `zeros` zero bytes.
inline std::string deflated(const std::string& data, std::size_t zeros, std::uint32_t& crc) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out;
  std::vector<char> buffer(1 << 16);
  const std::string zeroBlock(1 << 16, '\0');
  uLong sum = crc32(0, nullptr, 0);
  const auto feed = [&](const char* bytes, std::size_t size, int flush) {
    sum = crc32(sum, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(size));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
    stream.avail_in = static_cast<uInt>(size);
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
      stream.avail_out = static_cast<uInt>(buffer.size());
      deflate(&stream, flush);
      out.append(buffer.data(), buffer.size() - stream.avail_out);
    } while (stream.avail_out == 0 || (flush == Z_FINISH && stream.avail_in > 0));
  };
  feed(data.data(), data.size(), zeros == 0 ? Z_FINISH : Z_NO_FLUSH);
  for (std::size_t left = zeros; left > 0;) {
    const std::size_t n = std::min(left, zeroBlock.size());
    left -= n;
    feed(zeroBlock.data(), n, left == 0 ? Z_FINISH : Z_NO_FLUSH);
  }
  deflateEnd(&stream);
  crc = static_cast<std::uint32_t>(sum);
  return out;
}

}  // namespace zip

// One entry: its name as given (bytes), its Unix type and mode, its data (a link's target).
struct ZipItem {
  std::string name;
  unsigned mode = 0100644;
  std::string data;
  std::size_t zeros = 0;
};

inline void writeZip(const std::filesystem::path& path, const std::vector<ZipItem>& items) {
  std::string body;
  std::string directory;
  for (const ZipItem& item : items) {
    std::uint32_t crc = 0;
    const bool file = (item.mode & 0170000) == 0100000;
    const std::string packed = zip::deflated(item.data, file ? item.zeros : 0, crc);
    const std::uint64_t size = item.data.size() + (file ? item.zeros : 0);
    bool ascii = true;
    for (const char c : item.name) ascii = ascii && (c & 0x80) == 0;
    const unsigned flags = ascii ? 0 : 0x0800;
    const auto offset = static_cast<std::uint32_t>(body.size());
    zip::put32(body, 0x04034b50);
    zip::put16(body, 20);
    zip::put16(body, flags);
    zip::put16(body, 8);
    zip::put32(body, 0);  // time and date
    zip::put32(body, crc);
    zip::put32(body, static_cast<std::uint32_t>(packed.size()));
    zip::put32(body, static_cast<std::uint32_t>(size));
    zip::put16(body, static_cast<unsigned>(item.name.size()));
    zip::put16(body, 0);
    body += item.name + packed;

    zip::put32(directory, 0x02014b50);
    zip::put16(directory, (3 << 8) | 20);  // made on Unix
    zip::put16(directory, 20);
    zip::put16(directory, flags);
    zip::put16(directory, 8);
    zip::put32(directory, 0);
    zip::put32(directory, crc);
    zip::put32(directory, static_cast<std::uint32_t>(packed.size()));
    zip::put32(directory, static_cast<std::uint32_t>(size));
    zip::put16(directory, static_cast<unsigned>(item.name.size()));
    zip::put32(directory, 0);  // extra and comment lengths
    zip::put32(directory, 0);  // disk, internal attributes
    const bool folder = (item.mode & 0170000) == 0040000;
    zip::put32(directory, (static_cast<std::uint32_t>(item.mode) << 16) | (folder ? 0x10 : 0));
    zip::put32(directory, offset);
    directory += item.name;
  }
  std::string end;
  zip::put32(end, 0x06054b50);
  zip::put32(end, 0);
  zip::put16(end, static_cast<unsigned>(items.size()));
  zip::put16(end, static_cast<unsigned>(items.size()));
  zip::put32(end, static_cast<std::uint32_t>(directory.size()));
  zip::put32(end, static_cast<std::uint32_t>(body.size()));
  zip::put16(end, 0);
  std::ofstream(path, std::ios::binary) << body << directory << end;
}

}  // namespace varnik::testing
