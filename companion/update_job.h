// update_job.h: the whole update after the player said yes: download the archive into a
// private staging folder in versions/, check it, unpack it there within its signed manifest,
// check the release again, and only then give it its version folder's name for the updater.
// Runs on a worker thread; nothing here touches a window.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "net/download.h"
#include "net/download_progress.h"
#include "platform/archive.h"
#include "update/install_version.h"
#include "update/online_protocol.h"

namespace varnik {

struct UpdateJob {
  std::string archiveUrl;                     // the answer's "updateurl"
  std::string expectedSha256;                 // the answer's "sha256", or empty when it names none
  std::optional<std::uint64_t> expectedSize;  // the answer's "size", when it names one
  std::string version;                        // the answer's "ver": the version folder's name
  std::filesystem::path root;                 // the portable folder (release_layout.h)
  DownloadOptions download;
  ExtractLimits limits;
  InstallSteps checks;  // the app key, the built-in key and how to ask a game its version
};

// The separate updater beside the program: "update.exe" on Windows, "update" elsewhere.
std::filesystem::path updaterPath(const std::filesystem::path& programFolder);

// Downloads, verifies and stages. Holds the folder's update lock throughout, so a second update
// at the same time fails; removes what earlier runs left first. The archive and every partial
// file live in the staging folder, which is removed whatever happens (and versions/ with it when
// it was made for it); versions/<version> exists afterwards only when the release is complete
// and checked. `extracted` reports unpacking progress as a percentage, each value once.
UpdateJobResult runUpdateJob(const UpdateJob& job, DownloadProgress& progress,
                             const std::atomic<bool>& cancel,
                             const std::function<void(int percent)>& extracted = {});

}  // namespace varnik
