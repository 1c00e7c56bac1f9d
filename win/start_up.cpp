// start_up.cpp: start-up in its fixed order, then the message loop until the last window has
// closed.
#include "win/start_up.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <optional>

#include "core/tick_clock.h"
#include "startup/command_line.h"
#include "startup/identity.h"
#include "win/dpi.h"
#include "win/gdiplus_session.h"
#include "win/images.h"
#include "win/main_window.h"
#include "win/wide_text.h"
#include "win/window_capture.h"

namespace varnik {
namespace {

// The environment variable as UTF-8; nothing when it is not set or empty.
std::optional<std::wstring> environmentValue(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size <= 1) return {};
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

bool isUsable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Where no display is watched, the tests ask for a picture of the started window instead
// (VARNIK_SCREENSHOT names the PNG file to write). Returns the exit status.
int writeScreenshot(HWND window, const std::wstring& file) {
  const win::Surface picture = captureClient(window);
  const bool saved = picture.valid() && win::savePng(picture, file);
  writeToConsole((saved ? "Screenshot written to " : "Could not write the screenshot to ") +
                     utf8Text(file) + "\n",
                 !saved);
  return saved ? 0 : 1;
}

int messageLoop(const MainWindow& window) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    MSG translated = message;
    if (window.translateShortcut(translated)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

void writeToConsole(const std::string& text, bool error) {
  if (text.empty()) return;
  const DWORD which = error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
  HANDLE handle = GetStdHandle(which);
  DWORD written = 0;
  if (!isUsable(handle) && AttachConsole(ATTACH_PARENT_PROCESS) != FALSE) {
    handle = GetStdHandle(which);
    if (!isUsable(handle)) {
      handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    }
  }
  if (!isUsable(handle)) return;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode) != FALSE) {
    // A console shows UTF-16 whatever its code page.
    const std::wstring wide = wideText(text);
    WriteConsoleW(handle, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

int startUp(const std::vector<std::string>& arguments) {
  const CommandLine commandLine = readCommandLine(arguments);
  writeToConsole(commandLine.out, false);
  writeToConsole(commandLine.err, true);
  if (!commandLine.run) return commandLine.exitStatus;

  enableDpiAwareness();
  const win::GdiplusSession gdiplus;
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  const Identity identity = makeIdentity();
  const SteadyTickClock clock;

  MainWindow window(identity, clock);
  if (window.handle() == nullptr) {
    writeToConsole("varnik: could not open the main window\n", true);
    return 1;
  }
  if (!commandLine.puzzle.empty()) window.loadPuzzleText(commandLine.puzzle);
  window.show();
  if (const auto screenshot = environmentValue(L"VARNIK_SCREENSHOT")) {
    return writeScreenshot(window.handle(), *screenshot);
  }
  return messageLoop(window);
}

}  // namespace varnik
