// update_job.h: the whole update after the player said yes: download the archive into a
// private staging folder in the program folder, check it, unpack it there, and only then give
// the complete release the name tmp/ for the updater to install.
// Runs on a worker thread; nothing here touches a window.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "net/download.h"
#include "net/download_progress.h"
#include "platform/archive.h"
#include "update/online_protocol.h"

namespace varnik {

struct UpdateJob {
  std::string archiveUrl;                     // the answer's "updateurl"
  std::string expectedSha256;                 // the answer's "sha256", or empty when it names none
  std::optional<std::uint64_t> expectedSize;  // the answer's "size", when it names one
  std::string version;                        // the answer's "ver", recorded with the release
  std::filesystem::path programFolder;        // the release is staged as its "tmp" folder
  DownloadOptions download;
  ExtractLimits limits;
};

// The separate updater beside the program: "update.exe" on Windows, "update" elsewhere.
std::filesystem::path updaterPath(const std::filesystem::path& programFolder);

// Downloads, verifies and stages. Holds the program folder's update lock throughout, so a
// second update at the same time fails; clears what earlier runs left first. The archive and
// every partial file live in the staging folder, which is removed whatever happens; tmp/ exists
// afterwards only when the release is complete and verified. `extracted` reports unpacking
// progress as a percentage, each value once.
UpdateJobResult runUpdateJob(const UpdateJob& job, DownloadProgress& progress,
                             const std::atomic<bool>& cancel,
                             const std::function<void(int percent)>& extracted = {});

}  // namespace varnik
