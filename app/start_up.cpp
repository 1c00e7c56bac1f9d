// start_up.cpp: start-up in its fixed order, the start-up check that picks the first window,
// then the event loop until the last window has closed.

#ifndef VARNIK_UPDATE_CHECK
#error "VARNIK_UPDATE_CHECK must be defined by the build (0 or 1)"
#endif
#include "app/start_up.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/command_line.h"
#include "app/identity.h"
#include "app/main_window.h"
#include "app/online_fetch.h"
#include "app/update_window.h"
#include "app/web_page.h"
#include "net/machine_id.h"
#include "net/update_check.h"
#include "net/update_folder.h"
#include "updater/release_swap.h"
#include "updater/started_signal.h"
#include "view/fonts.h"

namespace varnik {
namespace {

// The folder the running program lies in; the companion program and the updater are there.
std::filesystem::path programFolder(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return std::filesystem::absolute(argv0, error).parent_path();
}

constexpr bool kUpdateCheckBuiltIn = VARNIK_UPDATE_CHECK != 0;

// The companion has its own, shorter limits; this only guards against one that hangs.
constexpr std::chrono::milliseconds kCheckLimit{8000};

// Where no display is available the run script asks for a picture of the started window
// instead (VARNIK_SCREENSHOT names the PNG file to write).
void writeScreenshotWhenAsked(QWidget& window) {
  const char* path = std::getenv("VARNIK_SCREENSHOT");
  if (path == nullptr || *path == '\0') return;
  QTimer::singleShot(0, &window, [&window, file = QString::fromLocal8Bit(path)] {
    const bool saved = window.grab().save(file, "PNG");
    std::fprintf(saved ? stdout : stderr, "%s %s\n",
                 saved ? "Screenshot written to" : "Could not write the screenshot to",
                 file.toLocal8Bit().constData());
    QApplication::exit(saved ? 0 : 1);
  });
}

// A swap that a kill interrupted is finished or undone before anything runs from the folder;
// while an updater holds the lock, it is that updater's to finish.
void finishOrUndoInterruptedUpdate(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::exists(folder / kSwapJournalName, error)) return;
  const std::optional<UpdateLock> lock = UpdateLock::tryAcquire(folder);
  if (!lock) return;
  if (varnik::recoverInterruptedUpdate(folder) == Recovery::Failed) {
    std::fprintf(stderr, "varnik: an interrupted update could not be finished or undone\n");
  }
}

// The offer the answer makes, when this build may take it. The maker's signed offer of a release
// that is not newer says there is nothing to install: the game opens as when no update is due.
// Any other refused offer counts as no usable answer.
CheckResult usableOffer(CheckResult check, const Identity& identity) {
  if (check.outcome != CheckOutcome::UpdateDue) return check;
  const OfferVerdict verdict =
      judgeOffer(check.answer, identity.appKey, identity.appVersion, updateKey());
  if (verdict.status == OfferStatus::Usable) return check;
  std::fprintf(stderr, "varnik: update offer refused: %s\n", verdict.why.c_str());
  CheckResult refused;
  if (verdict.status == OfferStatus::NotNewer) refused.outcome = CheckOutcome::Current;
  return refused;
}

}  // namespace

StartUpCheck planUpdateCheck(const Identity& identity, bool checkBuiltIn) {
  if (!checkBuiltIn || isPlaceholderSite(identity.siteBase)) return {};
  return {true, checkAddress(identity.siteBase, identity.appKey, identity.appVersion, MachineId())};
}

std::unique_ptr<QWidget> openFirstWindow(const Identity& identity, const TickClock& clock,
                                         const std::filesystem::path& programFolder,
                                         const StartUpCheck& check, const FetchText& fetch) {
  CheckResult result;
  result.outcome = CheckOutcome::Current;  // no check: the game opens, no page
  if (check.wanted) result = usableOffer(UpdateCheck(fetch, check.address), identity);

  std::unique_ptr<QWidget> window;
  if (result.outcome == CheckOutcome::UpdateDue) {
    window = std::make_unique<UpdateWindow>(identity, UpdateOffer::from(result.answer),
                                            programFolder, onlineToolPath(programFolder));
  } else {
    window = std::make_unique<MainWindow>(identity, clock);
  }
  window->show();
  if (result.outcome == CheckOutcome::NoAnswer) openWebPage(identity.productPage);
  return window;
}

int startUp(int argc, char** argv) {
  const CommandLine commandLine = readCommandLine(std::vector<std::string>(argv, argv + argc));
  std::fputs(commandLine.out.c_str(), stdout);
  std::fputs(commandLine.err.c_str(), stderr);
  if (!commandLine.run) return commandLine.exitStatus;

  // Taken first, so that no program the game starts inherits the updater's pipe.
  StartedSignal started = StartedSignal::fromEnvironment();
  // The check goes out first and runs in the companion program while the window libraries
  // start; no window opens before its answer is in.
  const std::filesystem::path folder = programFolder(argv[0]);
  finishOrUndoInterruptedUpdate(folder);
  const Identity identity = makeIdentity();
  const StartUpCheck check = planUpdateCheck(identity, kUpdateCheckBuiltIn);
  std::optional<OnlineFetch> fetch;
  if (check.wanted) fetch.emplace(onlineToolPath(folder), check.address);

  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QString::fromUtf8(appId().data(), appId().size()));
  pinFonts();

  const SteadyTickClock clock;
  const std::unique_ptr<QWidget> window = openFirstWindow(
      identity, clock, folder, check,
      [&fetch](const std::string&) { return fetch ? fetch->finish(kCheckLimit) : std::string(); });
  // Said once the first window is up: an updater that started this version waits for it.
  QTimer::singleShot(0, window.get(), [&started] { started.send(); });
  writeScreenshotWhenAsked(*window);
  return QApplication::exec();
}

}  // namespace varnik
