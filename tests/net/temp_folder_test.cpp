// temp_folder_test.cpp: the private folder the update archive is downloaded into.
#include "platform/temp_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <fstream>

#include <gtest/gtest.h>

namespace varnik {
namespace {

namespace fs = std::filesystem;

TEST(PrivateTempFolderTest, IsFreshPrivateAndGoesWithItsContents) {
  fs::path kept;
  {
    auto folder = PrivateTempFolder::create();
    ASSERT_TRUE(folder.has_value());
    auto other = PrivateTempFolder::create();
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(folder->path(), other->path());
    // Both with one trailing separator: Windows' temp folder is named with one.
    EXPECT_EQ(folder->path().parent_path() / "", fs::temp_directory_path() / "");

    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder->path())));
#ifndef _WIN32  // on Windows it takes the user's temp folder's access list, the user's own
    struct stat info {};
    ASSERT_EQ(lstat(folder->path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
#endif

    std::ofstream(folder->path() / "pkg.7z") << "partial";
    fs::create_directory(folder->path() / "sub");
    kept = folder->path();
    PrivateTempFolder moved = std::move(*folder);
    EXPECT_EQ(moved.path(), kept);
    EXPECT_TRUE(fs::exists(kept / "pkg.7z"));
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(PrivateTempFolderTest, ReleasedFolderStays) {
  fs::path path;
  {
    auto folder = PrivateTempFolder::create();
    ASSERT_TRUE(folder.has_value());
    path = folder->release();
    EXPECT_TRUE(folder->path().empty());
  }
  EXPECT_TRUE(fs::is_directory(path));
  fs::remove_all(path);
}

}  // namespace
}  // namespace varnik
