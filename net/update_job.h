// update_job.h: the whole update after the player said yes: download the archive into a
// private folder, check it, unpack it next to the program, and name the updater to start.
// Runs on a worker thread; nothing here touches a window.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "net/archive.h"
#include "net/download.h"
#include "net/download_progress.h"

namespace varnik {

struct UpdateJob {
  std::string archiveUrl;               // the answer's "updateurl"
  std::string expectedSha256;           // the answer's "sha256", or empty when it names none
  std::filesystem::path programFolder;  // the archive is unpacked into its "tmp" folder
  DownloadOptions download;
  ExtractLimits limits;
};

struct UpdateJobResult {
  bool ok = false;
  bool cancelled = false;
  std::string reason;             // why it failed, for the log; empty on success
  std::filesystem::path updater;  // the program to start on success
};

// The separate updater beside the program: "update.exe" on Windows, "update" elsewhere.
std::filesystem::path updaterPath(const std::filesystem::path& programFolder);

// Downloads, verifies and unpacks. The archive never outlives the call: it lives in a private
// temporary folder that is removed whatever happens. An archive that fails to download, to
// match its digest or to unpack completely makes the update fail; nothing is then to be
// started. `extracted` reports unpacking progress as a percentage.
UpdateJobResult runUpdateJob(const UpdateJob& job, DownloadProgress& progress,
                             const std::atomic<bool>& cancel,
                             const std::function<void(int percent)>& extracted = {});

}  // namespace varnik
