// archive_writer.h: writes real archives with libarchive's own writers, for the tests of
// extraction and of the update. On Windows, whose update archive is a zip and which has no
// libarchive, every archive is a zip written with zlib (a tar is a file no zip reader takes).
#pragma once

#ifdef _WIN32
#include "tests/support/zip_writer.h"
// The entry types, as libarchive numbers them.
#define AE_IFREG 0100000u
#define AE_IFLNK 0120000u
#define AE_IFSOCK 0140000u
#define AE_IFCHR 0020000u
#define AE_IFBLK 0060000u
#define AE_IFDIR 0040000u
#define AE_IFIFO 0010000u
#else
#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <sys/sysmacros.h>
#endif
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace varnik::testing {

struct Entry {
  Entry(std::string n, std::string d = "", unsigned t = AE_IFREG, std::string l = "",
        std::size_t z = 0)
      : name(std::move(n)), data(std::move(d)), type(t), link(std::move(l)), zeros(z) {}
  std::string name;
  std::string data;
  unsigned type = AE_IFREG;
  std::string link;       // symlink target
  std::size_t zeros = 0;  // extra zero bytes after data (for large entries)
};

enum class Format { SevenZip, Zip, Tar };

// Writes an archive with libarchive's own writers; names are given in UTF-8.
inline void writeArchive(const std::filesystem::path& path, Format format,
                         const std::vector<Entry>& entries) {
#ifdef _WIN32
  if (format == Format::Tar) {
    std::ofstream(path, std::ios::binary) << std::string(1024, '\0');
    return;
  }
  std::vector<ZipItem> items;
  for (const Entry& e : entries) {
    const unsigned mode = e.type | (e.type == AE_IFDIR ? 0755u : 0644u);
    items.push_back({e.name, mode, e.type == AE_IFLNK ? e.link : e.data, e.zeros});
  }
  writeZip(path, items);
#else
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  locale_t previous = uselocale(utf8);
  archive* a = archive_write_new();
  if (format == Format::SevenZip) archive_write_set_format_7zip(a);
  if (format == Format::Zip) archive_write_set_format_zip(a);
  if (format == Format::Tar) archive_write_set_format_pax_restricted(a);
  ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
  for (const auto& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_copy_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, e.type);
    archive_entry_set_perm(entry, e.type == AE_IFDIR ? 0755 : 0644);
    if (e.type == AE_IFLNK) archive_entry_copy_symlink(entry, e.link.c_str());
    if (e.type == AE_IFCHR) archive_entry_set_rdev(entry, makedev(1, 3));
    const std::size_t size = e.type == AE_IFREG ? e.data.size() + e.zeros : 0;
    archive_entry_set_size(entry, static_cast<la_int64_t>(size));
    EXPECT_EQ(archive_write_header(a, entry), ARCHIVE_OK) << archive_error_string(a);
    if (size > 0) {
      archive_write_data(a, e.data.data(), e.data.size());
      const std::string zeros(1 << 16, '\0');
      for (std::size_t left = e.zeros; left > 0;) {
        const std::size_t n = std::min(left, zeros.size());
        archive_write_data(a, zeros.data(), n);
        left -= n;
      }
    }
    archive_entry_free(entry);
  }
  EXPECT_EQ(archive_write_close(a), ARCHIVE_OK);
  archive_write_free(a);
  uselocale(previous);
  freelocale(utf8);
#endif
}

}  // namespace varnik::testing
