// update_job.cpp: download, verification and unpacking of an update.
#include "net/update_job.h"

#include <algorithm>

#include "net/temp_folder.h"

namespace varnik {

std::filesystem::path updaterPath(const std::filesystem::path& programFolder) {
#ifdef _WIN32
  return programFolder / "update.exe";
#else
  return programFolder / "update";
#endif
}

UpdateJobResult runUpdateJob(const UpdateJob& job, DownloadProgress& progress,
                             const std::atomic<bool>& cancel,
                             const std::function<void(int percent)>& extracted) {
  UpdateJobResult result;
  const std::optional<std::string> name = archiveFileName(job.archiveUrl);
  if (!name) {
    result.reason = "the update address names no usable file";
    return result;
  }
  std::optional<PrivateTempFolder> folder = PrivateTempFolder::create();
  if (!folder) {
    result.reason = "no private temporary folder could be made";
    return result;
  }
  const std::filesystem::path archive = folder->path() / *name;
  const DownloadResult download =
      DownloadToFile(job.archiveUrl, archive, progress, cancel, job.download);
  if (!download.ok()) {
    result.cancelled = download.cancelled;
    result.reason = download.reason;
    return result;
  }
  if (cancel.load()) {
    result.cancelled = true;
    result.reason = "cancelled";
    return result;
  }
  ExtractProgress onProgress;
  if (extracted) {
    onProgress = [&extracted](std::uint64_t written, std::uint64_t size) {
      const std::uint64_t percent = size == 0 ? 100 : written * 100 / size;
      extracted(static_cast<int>(std::min<std::uint64_t>(percent, 100)));
    };
  }
  const ExtractResult unpacked =
      verifyAndExtract(archive.string(), job.expectedSha256, (job.programFolder / "tmp").string(),
                       job.limits, onProgress);
  if (!unpacked.ok) {
    result.reason = unpacked.error;
    return result;
  }
  // Unpacked bytes are measured against the archive's size, which a well-compressed archive
  // passes early and a badly compressed one never reaches: say plainly that unpacking is done.
  if (extracted) extracted(100);
  result.ok = true;
  result.updater = updaterPath(job.programFolder);
  return result;
}

}  // namespace varnik
