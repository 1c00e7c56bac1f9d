// bounded_extract_test.cpp: unpacking stops at the sizes a release's manifest lists, refuses
// files it does not list, and the manifest is read from the archive before anything is written.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/archive.h"
#include "platform/temp_folder.h"
#include "tests/support/archive_writer.h"
#include "tests/support/files.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using testing::Entry;
using testing::Format;

class BoundedExtractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp = PrivateTempFolder::create();
    ASSERT_TRUE(m_temp);
  }
  ExtractResult extract(const std::vector<Entry>& entries,
                        const std::map<std::string, std::uint64_t>& listed) {
    const fs::path archive = m_temp->path() / "release.zip";
    testing::writeArchive(archive, Format::Zip, entries);
    ExtractLimits limits;
    limits.fileSize = [&listed](std::string_view name) -> std::optional<std::uint64_t> {
      const auto it = listed.find(std::string(name));
      if (it == listed.end()) return std::nullopt;
      return it->second;
    };
    return extractArchive(archive.string(), out().string(), limits);
  }
  fs::path out() const { return m_temp->path() / "out"; }
  std::optional<PrivateTempFolder> m_temp;
};

TEST_F(BoundedExtractTest, StopsAtTheListedSizeBeforeWritingPastIt) {
  // 64 MiB of zeros, a few kilobytes in the archive, listed as 16 bytes.
  const ExtractResult result = extract(
      {{"varnik-online", "sixteen bytes!!!", AE_IFREG, "", 64u << 20}}, {{"varnik-online", 16}});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("larger than its listed size"), std::string::npos) << result.error;
  EXPECT_LE(result.bytesWritten, 16U);
}

TEST_F(BoundedExtractTest, RefusesAFileTheListDoesNotName) {
  const ExtractResult result =
      extract({{"varnik-sudoku", "game"}, {"extra.so", "x"}}, {{"varnik-sudoku", 4}});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("unlisted file: extra.so"), std::string::npos) << result.error;
}

TEST_F(BoundedExtractTest, UnpacksWhatTheListNames) {
  const ExtractResult result =
      extract({{"data/", "", AE_IFDIR}, {"data/board.txt", "data"}, {"varnik-sudoku", "game"}},
              {{"data/board.txt", 4}, {"varnik-sudoku", 4}});
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(testing::readFile(out() / "data" / "board.txt"), "data");
}

TEST_F(BoundedExtractTest, ReadsOneFileOfTheArchive) {
  const fs::path archive = m_temp->path() / "release.7z";
  testing::writeArchive(archive, Format::SevenZip,
                        {{"varnik-sudoku", "game"}, {"varnik-release.manifest", "the list\n"}});
  const int fd = ::open(archive.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string error;
  EXPECT_EQ(readArchiveFile(fd, "varnik-release.manifest", 100, error), "the list\n") << error;
  EXPECT_EQ(readArchiveFile(fd, "varnik-release.manifest", 4, error), std::nullopt);
  EXPECT_EQ(readArchiveFile(fd, "missing", 100, error), std::nullopt);
  EXPECT_NE(error.find("has no missing"), std::string::npos) << error;
  ::close(fd);
}

}  // namespace
}  // namespace varnik
