// start_up.cpp: start-up in its fixed order, the start-up check that picks the first window,
// then the event loop until the last window has closed.
#include "app/start_up.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/identity.h"
#include "app/main_window.h"
#include "app/update_window.h"
#include "app/web_page.h"
#include "core/tick_clock.h"
#include "net/curl_global.h"
#include "net/http_client.h"
#include "net/machine_id.h"
#include "net/update_check.h"
#include "view/fonts.h"

namespace varnik {
namespace {

// No window shows until the check has returned, so it gets a short leash: a site that is down
// or never answers costs a few seconds at most, then the game opens anyway.
HttpOptions checkOptions() {
  HttpOptions options;
  options.connectTimeoutMs = 3000;
  options.totalTimeoutMs = 5000;
  return options;
}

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

}  // namespace

int startUp(int argc, char** argv) {
  QApplication app(argc, argv);
  const CurlGlobal curl;
  pinFonts();
  const Identity identity = makeIdentity();

  const std::string address =
      checkAddress(identity.siteBase, identity.appKey, identity.appVersion, MachineId());
  const CheckResult check =
      UpdateCheck([](const std::string& url) { return HttpGetText(url, checkOptions()); }, address);

  const SteadyTickClock clock;
  std::unique_ptr<QWidget> window;
  if (check.outcome == CheckOutcome::UpdateDue) {
    const std::filesystem::path programFolder =
        QCoreApplication::applicationDirPath().toStdString();
    window =
        std::make_unique<UpdateWindow>(identity, UpdateOffer::from(check.answer), programFolder);
  } else {
    window = std::make_unique<MainWindow>(identity, clock);
  }
  window->show();
  if (check.outcome == CheckOutcome::NoAnswer) openWebPage(identity.productPage);
  writeScreenshotWhenAsked(*window);
  return QApplication::exec();
}

}  // namespace varnik
