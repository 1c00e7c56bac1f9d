// swap_bench.cpp: the updater's swap of a 300-file, 200 MB release over an installed one: plan,
// journalled install and confirm, as the updater runs them. Target: under 2 s.
//
// Both versions are written (and flushed, as the companion flushes a staged release) before
// each timed round, outside the timing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "update/release_swap.h"
#include "update/staging.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 300;
constexpr std::size_t kFileBytes = 700 * 1024;  // 300 x 700 KiB = 205 MiB

void writeVersion(const fs::path& root, char fill) {
  const std::string data(kFileBytes, fill);
  for (int i = 0; i < kFiles; ++i) {
    const fs::path file =
        root / ("dir" + std::to_string(i % 12)) / ("file" + std::to_string(i) + ".so");
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(data.data(), static_cast<std::streamsize>(data.size()));
  }
}

void flushAll(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::syncfs(fd);
    ::close(fd);
  }
}

void BM_SwapRelease(benchmark::State& state) {
  const fs::path program = fs::current_path() / "bench-data" / "swap-program";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(program);
    writeVersion(program, 'o');
    writeVersion(program / varnik::kStagedFolderName, 'n');
    std::ofstream(program / varnik::kStagedFolderName / varnik::kReleaseMarkerName)
        << varnik::releaseMarkerText("1.8", std::string(64, 'a'));
    flushAll(program);
    state.ResumeTiming();

    std::string error;
    const varnik::SwapPlan plan = varnik::planSwap(program, "1.8", error);
    if (!error.empty()) state.SkipWithError(error.c_str());
    if (const auto why = varnik::installRelease(program, plan)) {
      state.SkipWithError(why->why.c_str());
    }
    if (const auto why = varnik::confirmRelease(program)) state.SkipWithError(why->why.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles *
                          static_cast<std::int64_t>(kFileBytes));
  fs::remove_all(program);
}

BENCHMARK(BM_SwapRelease)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
