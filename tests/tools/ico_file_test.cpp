// The Windows icon file: its directory as Windows reads it, and the icon the programs carry.
#include "tools/ico_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::uint32_t le16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

std::uint32_t le32(const std::string& bytes, std::size_t at) {
  return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

std::uint32_t be32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

struct Entry {
  int width = 0;  // the byte as stored: 0 stands for 256
  int height = 0;
  std::uint32_t planes = 0;
  std::uint32_t bits = 0;
  std::string data;
};

// Reads the directory back the way Windows does, checking each entry's bytes lie in the file.
std::vector<Entry> readIco(const std::string& ico) {
  std::vector<Entry> entries;
  if (ico.size() < 6 || le16(ico, 0) != 0 || le16(ico, 2) != 1) return entries;
  const std::uint32_t count = le16(ico, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = 6 + 16 * i;
    if (at + 16 > ico.size()) return {};
    const std::uint32_t size = le32(ico, at + 8);
    const std::uint32_t offset = le32(ico, at + 12);
    if (offset < 6 + 16 * count || offset + std::uint64_t{size} > ico.size()) return {};
    entries.push_back({static_cast<std::uint8_t>(ico[at]), static_cast<std::uint8_t>(ico[at + 1]),
                       le16(ico, at + 4), le16(ico, at + 6), ico.substr(offset, size)});
  }
  return entries;
}

TEST(IcoFile, DirectoryPointsAtEachImageInOrder) {
  const std::string ico = varnik::icoFile({{16, "sixteen"}, {48, "forty-eight!"}, {256, "big"}});
  ASSERT_EQ(ico.size(), 6u + 3 * 16 + 7 + 12 + 3);
  const std::vector<Entry> entries = readIco(ico);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].width, 16);
  EXPECT_EQ(entries[0].data, "sixteen");
  EXPECT_EQ(entries[1].height, 48);
  EXPECT_EQ(entries[1].data, "forty-eight!");
  // 256 does not fit the size byte; Windows reads 0 as 256.
  EXPECT_EQ(entries[2].width, 0);
  EXPECT_EQ(entries[2].height, 0);
  EXPECT_EQ(entries[2].data, "big");
  for (const Entry& entry : entries) {
    EXPECT_EQ(entry.planes, 1u);
    EXPECT_EQ(entry.bits, 32u);
  }
}

TEST(IcoFile, RefusesWhatAnIconCannotHold) {
  EXPECT_EQ(varnik::icoFile({}), "");
  EXPECT_EQ(varnik::icoFile({{0, "png"}}), "");
  EXPECT_EQ(varnik::icoFile({{16, "png"}, {257, "png"}}), "");
}

// The icon every Windows program is built with: each size Windows asks for, as a PNG of that
// size with an alpha channel.
TEST(IcoFile, TheProgramsIconHoldsEverySizeAsRgbaPng) {
  std::ifstream in(VARNIK_SOURCE_DIR "/packaging/windows/varnik.ico", std::ios::binary);
  const std::string ico{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<Entry> entries = readIco(ico);
  const std::vector<std::uint32_t> sizes = {16, 24, 32, 48, 64, 128, 256};
  ASSERT_EQ(entries.size(), sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(sizes[i]);
    const Entry& png = entries[i];
    EXPECT_EQ(static_cast<std::uint32_t>(png.width), sizes[i] % 256);
    ASSERT_GT(png.data.size(), 26u);
    EXPECT_EQ(png.data.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.data.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(png.data, 16), sizes[i]);
    EXPECT_EQ(be32(png.data, 20), sizes[i]);
    EXPECT_EQ(png.data[24], 8);  // bits per channel
    EXPECT_EQ(png.data[25], 6);  // colour type: RGBA
  }
}

}  // namespace
