// update_job.cpp: download, verification and staging of an update.
#include "companion/update_job.h"

#include <algorithm>

#include "platform/update_lock.h"
#include "update/staging.h"

namespace varnik {
namespace {

// Removes the staging folder when the job ends, however it ends.
class StagingFolder {
 public:
  explicit StagingFolder(std::filesystem::path path) : m_path(std::move(path)) {}
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  ~StagingFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

UpdateJobResult failed(std::string reason, bool cancelled = false) {
  UpdateJobResult result;
  result.cancelled = cancelled;
  result.reason = std::move(reason);
  return result;
}

UpdateJobResult failed(const Failure& failure) {
  return failed(failure.why, failure.cancelled);
}

}  // namespace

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
  const std::optional<std::string> name = archiveFileName(job.archiveUrl);
  if (!name) return failed("the update address names no usable file");
  const std::optional<UpdateLock> lock = UpdateLock::tryAcquire(job.programFolder);
  if (!lock) return failed("another update of this program is running");
  if (const Outcome why = clearStaleStaging(job.programFolder)) return failed(*why);
  const std::optional<std::filesystem::path> made = makeStagingFolder(job.programFolder);
  if (!made) return failed("no private staging folder could be made");
  const StagingFolder staging(*made);

  const std::filesystem::path archive = staging.path() / *name;
  DownloadOptions download = job.download;
  if (job.expectedSize) download.expectedBytes = static_cast<std::int64_t>(*job.expectedSize);
  const DownloadResult fetched =
      downloadToFile(job.archiveUrl, archive, progress, cancel, download);
  if (!fetched.ok()) return failed(fetched.reason, fetched.cancelled);
  if (cancel.load()) return failed("cancelled", true);

  ExtractProgress onProgress;
  int lastPercent = -1;
  if (extracted) {
    onProgress = [&extracted, &lastPercent](std::uint64_t written, std::uint64_t size) {
      const std::uint64_t percent = size == 0 ? 100 : written * 100 / size;
      const int clamped = static_cast<int>(std::min<std::uint64_t>(percent, 100));
      if (clamped == lastPercent) return;
      lastPercent = clamped;
      extracted(clamped);
    };
  }
  ExtractLimits limits = job.limits;
  limits.cancel = &cancel;
  const std::filesystem::path release = staging.path() / "release";
  const ExtractResult unpacked =
      verifyAndExtract(archive.string(), {.sha256 = job.expectedSha256, .size = job.expectedSize},
                       release.string(), limits, onProgress);
  if (cancel.load()) return failed("cancelled", true);
  if (!unpacked.ok) return failed(unpacked.error);
  if (const Outcome why = publishStagedRelease(
          release, job.programFolder, releaseMarkerText(job.version, job.expectedSha256))) {
    return failed(*why);
  }
  // Unpacked bytes are measured against the archive's size, which a well-compressed archive
  // passes early and a badly compressed one never reaches: say plainly that unpacking is done.
  if (extracted && lastPercent != 100) extracted(100);
  UpdateJobResult result;
  result.ok = true;
  result.updater = updaterPath(job.programFolder);
  return result;
}

}  // namespace varnik
