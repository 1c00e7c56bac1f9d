// machine_id_test.cpp: the machine identifier over fake sysfs trees, and the site links.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>

#include "update/machine_id.h"
#include "update/site_links.h"

namespace fs = std::filesystem;

namespace varnik {
namespace {

bool allDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The fake trees are the ones the POSIX side reads; Windows asks WMI and the volume instead.
#ifndef _WIN32
class FakeRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varnik-root-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
  }
  void TearDown() override { fs::remove_all(m_root); }

  void write(const std::string& relative, const std::string& text) {
    fs::create_directories((m_root / relative).parent_path());
    std::ofstream(m_root / relative) << text;
  }
  void disk(const std::string& name, const std::string& serialFile, const std::string& serial) {
    fs::create_directories(m_root / "sys/block" / name / "device");
    if (!serialFile.empty()) write("sys/block/" + name + "/device/" + serialFile, serial);
  }
  // Root filesystem on sda2 (8:2) with the given UUID.
  void rootFilesystem(const std::string& uuid) {
    write("proc/self/mountinfo",
          "20 1 0:5 / /dev rw - devtmpfs udev rw\n"
          "25 1 8:2 / / rw,relatime - ext4 /dev/root rw\n"
          "30 25 8:3 / /home rw - ext4 /dev/sda3 rw\n");
    write("sys/dev/block/8:2/uevent", "MAJOR=8\nMINOR=2\nDEVNAME=sda2\nDEVTYPE=partition\n");
    write("sys/dev/block/8:3/uevent", "MAJOR=8\nMINOR=3\nDEVNAME=sda3\n");
    fs::create_directories(m_root / "dev/disk/by-uuid");
    fs::create_symlink("../../sda3", m_root / "dev/disk/by-uuid/0000-home");
    fs::create_symlink("../../sda2", m_root / "dev/disk/by-uuid" / uuid);
  }
  std::string id() const { return machineId(m_root.string()); }

  fs::path m_root;
};

TEST_F(FakeRoot, FirstDiskSerialGivesStableDigits) {
  disk("sdb", "serial", "OTHER-DISK\n");
  disk("sda", "serial", "  WD-WCC4N1234567  \n");
  disk("loop0", "serial", "LOOP");  // never a disk of its own
  rootFilesystem("5e1f-aaaa");
  const std::string first = id();
  EXPECT_TRUE(allDigits(first)) << first;
  EXPECT_EQ(first, id());
  EXPECT_EQ(first, machineIdDigits("WD-WCC4N1234567"));
  EXPECT_EQ(first, "8817692733918309");  // the site keys on these digits: they must never drift
  EXPECT_NE(first, machineIdDigits("OTHER-DISK"));
  EXPECT_EQ(first.find("1234567"), std::string::npos);  // not the raw serial
}

// Each source in its turn: a later one counts only when every earlier one is missing or blank.
TEST_F(FakeRoot, SourcesInOrderOfPreference) {
  struct Source {
    const char* file;
    const char* text;
    const char* serial;  // what the digits come from once this source is the best left
  };
  const Source sources[] = {
      {"sys/block/vda/device/serial", "  QM00001 \n", "QM00001"},
      {"sys/block/vda/serial", "virtio-0042\n", "virtio-0042"},  // virtio keeps it here
      {"sys/block/vda/device/wwid", "naa.600508b1001c\n", "naa.600508b1001c"},
      {"dev/disk/by-uuid", "", "5e1f-aaaa"},  // the root filesystem's UUID
      {"etc/machine-id", "4c4c4544004a3510804bb4c04f4e3332\n", "4c4c4544004a3510804bb4c04f4e3332"},
  };
  fs::create_directories(m_root / "sys/block/vda/device");
  for (const Source& s : sources) {
    if (std::string(s.file) == "dev/disk/by-uuid") {
      rootFilesystem("5e1f-aaaa");
    } else {
      write(s.file, s.text);
    }
  }
  for (const Source& s : sources) {
    EXPECT_EQ(id(), machineIdDigits(s.serial)) << s.file;
    if (std::string(s.file) == "dev/disk/by-uuid") {
      fs::remove_all(m_root / "dev/disk/by-uuid");
    } else {
      write(s.file, " \n");  // blank: as good as missing
    }
  }
  EXPECT_EQ(id(), "");
}

TEST_F(FakeRoot, BlankSerialFallsBackToTheRootFilesystemUuid) {
  disk("sda", "serial", "        \n");
  rootFilesystem("0f3c9a52-77d1-4c3e-9a0e-2b4f1d6e8c11");
  EXPECT_EQ(id(), machineIdDigits("0f3c9a52-77d1-4c3e-9a0e-2b4f1d6e8c11"));
  fs::remove_all(m_root / "sys/block");
  EXPECT_EQ(id(), machineIdDigits("0f3c9a52-77d1-4c3e-9a0e-2b4f1d6e8c11"));
}

TEST_F(FakeRoot, NothingReadableGivesEmpty) {
  EXPECT_EQ(id(), "");
  disk("sda", "", "");
  write("proc/self/mountinfo", "25 1 0:31 / / rw - overlay overlay rw\n");
  EXPECT_EQ(id(), "");
  EXPECT_EQ(machineIdDigits(""), "");
}

#endif

TEST(MachineIdOfThisMachine, IsDigitsOrEmptyAndRepeats) {
  const std::string here = machineId();
  EXPECT_TRUE(here.empty() || allDigits(here)) << here;
  EXPECT_EQ(here, machineId());
}

TEST(SiteLinks, BuildTheMenuAddresses) {
  const std::string site = "http://varnik.invalid/";
  const std::string product = site + "numvex/";
  EXPECT_EQ(siteLink(site, "numvex", "42", "ext/feedback.php"),
            "http://varnik.invalid/ext/feedback.php?softname=numvex&diskcode=42");
  EXPECT_EQ(feedbackPageLink(site, "numvex", ""),
            "http://varnik.invalid/ext/feedback.php?softname=numvex&diskcode=");
  EXPECT_EQ(helpPageLink(product), "http://varnik.invalid/numvex/help.html");
  EXPECT_EQ(homePageLink(product), "http://varnik.invalid/numvex/");
}

}  // namespace
}  // namespace varnik
