// varnik-online: the game's network and unpacking work, run as a companion process so that the
// game itself never loads the TLS, HTTP and archive libraries (they are most of its start-up
// memory), and so that what comes from the network is parsed outside the window process.
//
//   varnik-online fetch URL
//       The start-up check: GET of the URL; the body goes to stdout, nothing on any failure.
//   varnik-online update URL SHA256|- SIZE|- VERSION PROGRAM_FOLDER
//       Downloads the archive, checks its size and digest when given, unpacks it in a private
//       staging folder and moves the complete release to PROGRAM_FOLDER/tmp. Reports on
//       stdout, one line each:
//         progress PERCENT SPEED DONE TOTAL   (about five times a second while downloading)
//         unpacking PERCENT
//         done UPDATER                        (the program to start now)
//         failed REASON | cancelled
//       SIGTERM, SIGINT or SIGPIPE (the game stopped reading) cancels cooperatively, and the
//       end of the game sends SIGTERM: the staging folder is removed, tmp/ stays absent.
#include <sys/prctl.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "net/curl_global.h"
#include "net/http_client.h"
#include "net/online_protocol.h"
#include "net/update_job.h"

namespace {

std::atomic<bool> g_cancel{false};  // set from the signal handler: lock-free, so signal-safe

extern "C" void onTerminate(int) {
  g_cancel.store(true);
}

// Both threads report; one write per line keeps the lines whole.
void say(const std::string& line) {
  std::fputs((line + '\n').c_str(), stdout);
  if (std::fflush(stdout) != 0) g_cancel.store(true);  // nobody is listening any more
}

// No window shows until the start-up check has returned, so it gets a short leash: a site that
// is down or never answers costs a few seconds at most, then the game opens anyway.
varnik::HttpOptions startUpCheckOptions() {
  varnik::HttpOptions options;
  options.connectTimeoutMs = 3000;
  options.totalTimeoutMs = 5000;
  return options;
}

int fetch(const std::string& url) {
  const std::string body = varnik::HttpGetText(url, startUpCheckOptions());
  std::fwrite(body.data(), 1, body.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The companion never outlives the game: its end cancels the update like SIGTERM.
void cancelWithTheGame() {
  struct sigaction action {};
  action.sa_handler = onTerminate;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGPIPE, &action, nullptr);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() == 1) g_cancel.store(true);  // the game was gone before the line above
}

std::optional<std::uint64_t> sizeArgument(std::string_view text) {
  std::uint64_t size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (text == "-" || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return size;
}

int update(const std::string& url, const std::string& sha256, const std::string& size,
           const std::string& version, const std::string& folder) {
  cancelWithTheGame();
  varnik::UpdateJob job;
  job.archiveUrl = url;
  job.expectedSha256 = sha256 == "-" ? "" : sha256;
  job.expectedSize = sizeArgument(size);
  job.version = version;
  job.programFolder = folder;
  varnik::DownloadProgress progress;
  std::atomic<bool> finished{false};
  varnik::UpdateJobResult result;
  std::thread worker([&] {
    result = varnik::runUpdateJob(job, progress, g_cancel,
                                  [](int percent) { say(varnik::unpackingLine(percent)); });
    finished = true;
  });
  varnik::ProgressFigures last{-1, -1, -1, -1};
  while (!finished.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const varnik::ProgressFigures now = progress.figures();
    if (!(now == last)) say(varnik::progressLine(now));
    last = now;
  }
  worker.join();
  say(varnik::progressLine(progress.figures()));
  say(varnik::resultLine(result));
  return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const varnik::CurlGlobal curl;
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "fetch" && argc == 3) return fetch(argv[2]);
  if (command == "update" && argc == 7) return update(argv[2], argv[3], argv[4], argv[5], argv[6]);
  std::cerr << "usage: varnik-online fetch URL | update URL SHA256|- SIZE|- VERSION FOLDER\n";
  return 2;
}
