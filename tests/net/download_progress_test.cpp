// download_progress_test.cpp: the progress figures and the update window's status line.
#include "net/download_progress.h"

#include <gtest/gtest.h>

namespace varnik {
namespace {

struct ProgressCase {
  std::int64_t total;
  std::int64_t done;
  std::int64_t elapsedMs;
  std::int64_t percent;
  std::int64_t speed;
};

TEST(DownloadProgressTest, ComputesPercentAndSpeedTruncated) {
  const ProgressCase cases[] = {
      {2097152, 1048576, 2000, 50, 512},
      {3000, 1000, 1000, 33, 0},     // 33.3 % and 0.98 KB/s, both cut
      {3000, 2999, 1000, 99, 2},     // never rounds up to done
      {1000000, 30720, 0, 3, 1000},  // 0 ms counts as 30 ms
      {0, 5000, 1000, 0, 4},         // length unknown
      {1000, 1500, 1000, 100, 1},    // decoded bytes beyond the announced length
      {std::int64_t{5} << 30, std::int64_t{3} << 30, 1000, 60, 3145728},  // over 4 GiB
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " " << c.done << " " << c.elapsedMs);
    DownloadProgress progress;
    progress(c.total, c.done, c.elapsedMs);
    EXPECT_EQ(progress.progressPercent(), c.percent);
    EXPECT_EQ(progress.progressSpeed(), c.speed);
    EXPECT_EQ(progress.progressDone(), c.done);
    EXPECT_EQ(progress.progressTotal(), c.total);
  }
}

TEST(DownloadProgressTest, StatusLine) {
  const std::pair<ProgressFigures, const char*> cases[] = {
      {{50, 512, 1048576, 2097152}, "1.00MB / 2.00MB   已完成：50%   速度：512K / 秒"},
      {{33, 0, 1000, 3000}, "0.00MB / 0.00MB   已完成：33%   速度：0K / 秒"},
      {{0, 0, 0, 0}, "0.00MB / 0.00MB   已完成：0%   速度：0K / 秒"},
      {{23, 2048, 5000000, 21474836}, "4.77MB / 20.48MB   已完成：23%   速度：2048K / 秒"},
  };
  for (const auto& [figures, text] : cases) EXPECT_EQ(progressStatusText(figures), text);
}

}  // namespace
}  // namespace varnik
