// download_limits.h: the download's size cap, overall time allowance and stall rule, the same
// whichever HTTP library carries the bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "net/download.h"

namespace varnik {

// The largest body accepted: maxBytes, or expectedBytes when that is set and smaller.
std::int64_t downloadCap(const DownloadOptions& options);

// How long the whole transfer may take, in milliseconds. announced is the answer's length,
// 0 while unknown.
std::int64_t downloadAllowanceMs(const DownloadOptions& options, std::int64_t announced);

// The stall rule: the transfer has stalled when, over the last lowSpeedSeconds, fewer bytes
// arrived than lowSpeedBytesPerSecond would bring in that time.
class StallWatch {
 public:
  explicit StallWatch(const DownloadOptions& options);
  // Called often (at least every few hundred milliseconds) with the bytes so far and the
  // milliseconds since the transfer began; true once it has stalled.
  bool stalled(std::int64_t doneBytes, std::int64_t elapsedMs);

 private:
  std::int64_t m_windowMs;
  std::int64_t m_minBytes;
  std::deque<std::pair<std::int64_t, std::int64_t>> m_samples;  // (elapsedMs, doneBytes)
};

}  // namespace varnik
