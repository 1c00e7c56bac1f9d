// download_limits_test.cpp: the download's size cap, time allowance and stall rule.
#include "net/download_limits.h"

#include <vector>

#include <gtest/gtest.h>

namespace varnik {
namespace {

TEST(DownloadLimitsTest, CapAndAllowanceFollowTheExpectedSize) {
  DownloadOptions options;
  options.maxBytes = 1000;
  options.deadlineGraceMs = 500;
  options.minAverageBytesPerSecond = 100;
  EXPECT_EQ(downloadCap(options), 1000);
  EXPECT_EQ(downloadAllowanceMs(options, 0), 500 + 10000);  // unknown: the cap's time
  EXPECT_EQ(downloadAllowanceMs(options, 250), 500 + 2500);
  options.expectedBytes = 50;
  EXPECT_EQ(downloadCap(options), 50);
  EXPECT_EQ(downloadAllowanceMs(options, 250), 500 + 500);  // the expected size wins
  options.expectedBytes = 5000;
  EXPECT_EQ(downloadCap(options), 1000);
}

// Readings (elapsed ms, bytes so far) and whether the rule fires at any of them: at least 1000
// bytes a second over 2 s.
struct StallCase {
  const char* what;
  std::vector<std::pair<std::int64_t, std::int64_t>> readings;
  bool stalled;
};

TEST(DownloadLimitsTest, StallsOnlyWhenAWholeWindowIsSlow) {
  const StallCase cases[] = {
      {"nothing yet, window not over", {{500, 0}, {1900, 0}}, false},
      {"nothing for the whole window", {{1000, 0}, {2000, 0}}, true},
      {"steady at the limit", {{1000, 1000}, {2000, 2000}, {3000, 3000}, {4000, 4000}}, false},
      {"fast, then silent for a window",
       {{1000, 90000}, {2000, 100000}, {3000, 100000}, {4000, 100000}},
       true},
      {"fast, then silent for less than a window",
       {{1000, 90000}, {2000, 100000}, {3000, 100000}, {3900, 100000}},
       false},
      {"slow at first, fast before the window is over",
       {{1000, 10}, {1900, 20}, {2500, 5000}},
       false},
      {"slow for a window, then a burst too late", {{1000, 10}, {2000, 20}, {3000, 9000}}, true},
  };
  DownloadOptions options;
  options.lowSpeedBytesPerSecond = 1000;
  options.lowSpeedSeconds = 2;
  for (const StallCase& c : cases) {
    SCOPED_TRACE(c.what);
    StallWatch watch(options);
    bool stalled = false;
    for (const auto& [elapsed, done] : c.readings)
      stalled = watch.stalled(done, elapsed) || stalled;
    EXPECT_EQ(stalled, c.stalled);
  }
}

}  // namespace
}  // namespace varnik
