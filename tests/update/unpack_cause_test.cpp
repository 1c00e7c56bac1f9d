// unpack_cause_test.cpp: an unpack that cannot write names why (a full disk, no inodes left, a
// read-only folder) instead of reading as a refused package, and the system's texts for those
// causes map to their own causes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "update/update_failure.h"

#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "platform/archive.h"
#include "platform/temp_folder.h"
#include "tests/support/archive_writer.h"
#endif

namespace varnik {
namespace {

TEST(FailureOfMessage, NamesTheFileCauses) {
  const struct {
    std::string_view why;
    UpdateFailure cause;
  } cases[] = {
      {"write error: Write failed: No space left on device", UpdateFailure::DiskFull},
      {"cannot write entry: Can't create 'x': Disk quota exceeded", UpdateFailure::DiskFull},
      {"write error: There is not enough space on the disk", UpdateFailure::DiskFull},
      {"cannot write entry: Can't create 'x': Read-only file system", UpdateFailure::NotWritable},
      {"cannot write entry x: Access is denied", UpdateFailure::NotWritable},
      {"cannot write entry x: The media is write protected", UpdateFailure::NotWritable},
      {"rename: Permission denied", UpdateFailure::NotWritable},
      {"refused entry path contains '..': ../x", UpdateFailure::Refused},
      {"CRC-32 mismatch: varnik-sudoku", UpdateFailure::Refused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureOfMessage(c.why, UpdateFailure::Refused), c.cause) << c.why;
  }
}

#ifndef _WIN32

namespace fs = std::filesystem;

// Unpacks `archive` onto a small tmpfs mounted with `options` (read-only when asked) in a
// mount namespace of a child of its own; the child's error text, or nullopt when no such mount
// can be made here (no root, no namespaces).
std::optional<std::string> unpackOntoSmallDisk(const fs::path& archive, const fs::path& mountAt,
                                               const char* options, bool readOnly) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string error = "!";  // "!": no mount
    if (::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", mountAt.c_str(), "tmpfs", 0, options) == 0 &&
        (!readOnly ||
         ::mount(nullptr, mountAt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0)) {
      error = extractArchive(archive.string(), mountAt.string(), ExtractLimits{}).error;
    }
    const ssize_t written = ::write(pipeFds[1], error.data(), error.size());
    ::_exit(written == static_cast<ssize_t>(error.size()) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text == "!") return std::nullopt;
  return text;
}

TEST(UnpackCause, AFullDiskOrAClosedFolderIsNamed) {
  const std::optional<PrivateTempFolder> temp = PrivateTempFolder::create();
  ASSERT_TRUE(temp);
  const fs::path archive = temp->path() / "release.zip";
  // One large file for the full disk, many small ones for the inodes.
  std::vector<testing::Entry> entries{{"varnik-sudoku", "game", AE_IFREG, "", 1u << 20}};
  for (int i = 0; i < 40; ++i) entries.push_back({"data/" + std::to_string(i), "x"});
  testing::writeArchive(archive, testing::Format::Zip, entries);
  const struct {
    const char* name;
    const char* options;
    bool readOnly;
    UpdateFailure cause;
  } cases[] = {
      {"disk full", "size=256k", false, UpdateFailure::DiskFull},
      {"no inodes", "size=8m,nr_inodes=8", false, UpdateFailure::DiskFull},
      {"read-only", "size=8m", true, UpdateFailure::NotWritable},
  };
  for (const auto& c : cases) {
    const fs::path mountAt = temp->path() / (std::string("disk-") + c.options);
    fs::create_directories(mountAt);
    const std::optional<std::string> error =
        unpackOntoSmallDisk(archive, mountAt, c.options, c.readOnly);
    if (!error) GTEST_SKIP() << "no tmpfs can be mounted here (needs root and mount namespaces)";
    ASSERT_FALSE(error->empty()) << c.name << ": the unpack went through";
    EXPECT_EQ(failureOfMessage(*error, UpdateFailure::Refused), c.cause)
        << c.name << ": " << *error;
  }
}

#endif

}  // namespace
}  // namespace varnik
