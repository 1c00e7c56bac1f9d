// download_limits.cpp: the download's size cap, overall time allowance and stall rule.
#include "net/download_limits.h"

#include <algorithm>

namespace varnik {

std::int64_t downloadCap(const DownloadOptions& options) {
  return options.expectedBytes > 0 ? std::min(options.maxBytes, options.expectedBytes)
                                   : options.maxBytes;
}

std::int64_t downloadAllowanceMs(const DownloadOptions& options, std::int64_t announced) {
  const std::int64_t expected = options.expectedBytes > 0 ? options.expectedBytes
                                : announced > 0           ? announced
                                                          : options.maxBytes;
  const std::int64_t speed = std::max<std::int64_t>(options.minAverageBytesPerSecond, 1);
  return options.deadlineGraceMs + expected / speed * 1000 + expected % speed * 1000 / speed;
}

StallWatch::StallWatch(const DownloadOptions& options)
    : m_windowMs(std::int64_t{options.lowSpeedSeconds} * 1000),
      m_minBytes(std::int64_t{options.lowSpeedBytesPerSecond} * options.lowSpeedSeconds) {}

bool StallWatch::stalled(std::int64_t doneBytes, std::int64_t elapsedMs) {
  if (m_windowMs <= 0 || m_minBytes <= 0) return false;
  if (m_samples.empty()) m_samples.emplace_back(0, 0);
  // Keep one sample at or before the window's start to measure from; a sample every tenth of a
  // second is enough for that.
  if (elapsedMs - m_samples.back().first >= 100) m_samples.emplace_back(elapsedMs, doneBytes);
  while (m_samples.size() > 1 && m_samples[1].first <= elapsedMs - m_windowMs) {
    m_samples.pop_front();
  }
  const auto& [since, doneThen] = m_samples.front();
  return elapsedMs - since >= m_windowMs && doneBytes - doneThen < m_minBytes;
}

}  // namespace varnik
