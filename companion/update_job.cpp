// update_job.cpp: download, verification and staging of an update.
#include "companion/update_job.h"

#include <algorithm>

#include "platform/update_lock.h"
#include "update/release_layout.h"
#include "update/release_manifest.h"
#include "update/stage_version.h"
#include "update/staging.h"
#include "update/start_tidy.h"
#include "update/version_folders.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Removes the staging folder when the job ends, however it ends, and versions/ too when it
// holds nothing and the folder has no versions yet (a flat folder stays as it was).
class StagingFolder {
 public:
  StagingFolder(fs::path path, fs::path root) : m_path(std::move(path)), m_root(std::move(root)) {}
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  ~StagingFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
    if (!readCurrent(m_root) && fs::is_empty(versionsFolder(m_root), ignored)) {
      fs::remove(versionsFolder(m_root), ignored);
    }
  }
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
  fs::path m_root;
};

UpdateJobResult failed(UpdateFailure failure, std::string reason, bool cancelled = false) {
  UpdateJobResult result;
  result.cancelled = cancelled;
  result.failure = failure;
  result.reason = std::move(reason);
  return result;
}

}  // namespace

fs::path updaterPath(const fs::path& programFolder) {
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
  if (!name) return failed(UpdateFailure::Download, "the update address names no usable file");
  if (!isVersionName(job.version)) {
    return failed(UpdateFailure::Refused, "the offered version is not a version name");
  }
  const std::optional<UpdateLock> lock = UpdateLock::tryAcquire(job.root);
  if (!lock) return failed(UpdateFailure::Busy, "another update of this program is running");
  tidyVersionsLocked(job.root);
  if (failedBefore(job.root, job.version)) {
    return failed(UpdateFailure::Refused, "version " + job.version + " failed here before");
  }
  const std::optional<fs::path> made = makeVersionStaging(job.root);
  if (!made) {
    return failed(UpdateFailure::NotWritable,
                  "no private staging folder could be made in " + job.root.string());
  }
  const StagingFolder staging(*made, job.root);

  const fs::path archive = staging.path() / *name;
  DownloadOptions download = job.download;
  if (job.expectedSize) download.expectedBytes = static_cast<std::int64_t>(*job.expectedSize);
  const DownloadResult fetched =
      downloadToFile(job.archiveUrl, archive, progress, cancel, download);
  if (!fetched.ok()) {
    return failed(failureOfMessage(fetched.reason, UpdateFailure::Download), fetched.reason,
                  fetched.cancelled);
  }
  if (cancel.load()) return failed(UpdateFailure::Download, "cancelled", true);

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
  // The signed manifest is read and checked before a byte is unpacked; it bounds every file.
  std::optional<ReleaseManifest> manifest;
  UpdateFailure manifestCause = UpdateFailure::Refused;
  const BeforeExtract readManifest = [&](ArchiveFile open, ExtractLimits& bounded) -> std::string {
    std::string why;
    const std::optional<std::string> text =
        readArchiveFile(open, kManifestName, kMaxManifestBytes, why);
    if (!text) return why;
    manifest = checkManifest(*text, job.checks.appKey, job.version, job.checks.publicKeyHex,
                             job.checks.platform, why, &manifestCause);
    if (!manifest) return why;
    bounded.fileSize = [&manifest](std::string_view path) -> std::optional<std::uint64_t> {
      if (path == kManifestName) return kMaxManifestBytes;
      const ManifestFile* file = findFile(*manifest, path);
      if (file == nullptr) return std::nullopt;
      return file->size;
    };
    return {};
  };
  const fs::path release = staging.path() / "release";
  const ExtractResult unpacked =
      verifyAndExtract(archive.string(), {.sha256 = job.expectedSha256, .size = job.expectedSize},
                       release.string(), limits, onProgress, readManifest);
  if (cancel.load()) return failed(UpdateFailure::Download, "cancelled", true);
  if (!unpacked.ok) {
    // A release for another platform is told as such, before a byte of it was unpacked.
    if (manifestCause == UpdateFailure::Platform) return failed(manifestCause, unpacked.error);
    return failed(failureOfMessage(unpacked.error, UpdateFailure::Refused), unpacked.error);
  }
  if (cancel.load()) return failed(UpdateFailure::Download, "cancelled", true);
  const StageResult staged = stageVersion(release, job.root, job.version, job.checks);
  if (!staged.ok) return failed(failureOfMessage(staged.why, staged.failure), staged.why);
  // Stopped or orphaned while the release got its name: it is taken back, so that a cancelled
  // companion publishes nothing.
  if (cancel.load()) {
    removeFolder(versionFolder(job.root, job.version));
    return failed(UpdateFailure::Download, "cancelled", true);
  }
  if (extracted && lastPercent != 100) extracted(100);
  UpdateJobResult result;
  result.ok = true;
  result.updater = versionFolder(job.root, job.version);
  return result;
}

}  // namespace varnik
