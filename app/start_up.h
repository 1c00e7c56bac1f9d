// start_up.h: the program's entry: command line, fonts, identity, the first window, the event
// loop.
#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "app/identity.h"
#include "core/tick_clock.h"
#include "update/update_check.h"

namespace varnik {

// Runs the program and returns its exit status when its last window has closed.
int startUp(int argc, char** argv);

// Whether start-up asks the site, and at which address.
struct StartUpCheck {
  bool wanted = false;
  std::string address;  // empty when not wanted
};

// Not when the build leaves the check out (`checkBuiltIn` false), and not when the site is a
// placeholder that reaches no host: that request could only fail and send the user to a page
// that does not exist.
StartUpCheck planUpdateCheck(const Identity& identity, bool checkBuiltIn);

// Opens and shows the first window. Without a wanted check: the main window, at once, and
// `fetch` is never called. With one: the window the site's answer calls for, and the product
// page in the browser when there is no usable answer.
std::unique_ptr<QWidget> openFirstWindow(const Identity& identity, const TickClock& clock,
                                         const std::filesystem::path& programFolder,
                                         const StartUpCheck& check, const FetchText& fetch);

}  // namespace varnik
