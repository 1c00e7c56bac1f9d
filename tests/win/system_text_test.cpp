// system_text_test.cpp: Chinese in the controls Windows draws itself (message boxes, pop-up
// menus), read back from their pixels. Under a non-Chinese locale these show a box for every
// Chinese character unless the UI font is linked to a CJK font, as Windows links it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "win/images.h"
#include "win/scene_painter.h"
#include "win/window_capture.h"

namespace varnik {
namespace {

bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

std::wstring testOutput(const std::wstring& file) {
  const char* folder = std::getenv("VARNIK_TEST_OUTPUT");
  return (std::filesystem::path(folder != nullptr ? folder : ".") / file).wstring();
}

// Pixels that differ from the picture's most common colour, its background.
int ink(const win::Surface& picture) {
  std::map<Colour, int> counts;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
  }
  if (counts.empty()) return 0;
  const auto background =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  return picture.width() * picture.height() - background->second;
}

// The part of the picture inside `area`.
win::Surface cut(const win::Surface& picture, const RECT& area) {
  win::Surface part(area.right - area.left, area.bottom - area.top);
  if (part.valid()) {
    BitBlt(part.dc(), 0, 0, part.width(), part.height(), picture.dc(), area.left, area.top,
           SRCCOPY);
  }
  return part;
}

// The one window of `className` this thread shows, once it is on the screen.
HWND shownWindow(const wchar_t* className) {
  struct Search {
    const wchar_t* className;
    HWND found;
  } search{className, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[32]{};
        GetClassNameW(window, name, 32);
        if (std::wstring_view(name) != s->className || IsWindowVisible(window) == FALSE)
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Calls `capture` from a thread timer while a modal loop (a box's, a menu's) runs, until it
// reports that it is done; after ten seconds (a loaded machine) it gives up and closes the box or
// menu, so that the test fails instead of waiting for ever.
class ModalCapture {
 public:
  explicit ModalCapture(std::function<bool()> capture) : m_capture(std::move(capture)) {
    s_active = this;
    m_timer = SetTimer(nullptr, 0, 50, &ModalCapture::tick);
  }
  ~ModalCapture() {
    KillTimer(nullptr, m_timer);
    s_active = nullptr;
  }
  ModalCapture(const ModalCapture&) = delete;
  ModalCapture& operator=(const ModalCapture&) = delete;

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalCapture* self = s_active;
    if (self == nullptr || self->m_done) return;
    self->m_done = self->m_capture();
    if (self->m_done || ++self->m_ticks < 200) return;
    self->m_done = true;
    if (HWND box = shownWindow(L"#32770")) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    EndMenu();
  }

  static inline ModalCapture* s_active = nullptr;
  std::function<bool()> m_capture;
  UINT_PTR m_timer = 0;
  int m_ticks = 0;
  bool m_done = false;
};

// The text line of a message box showing `text`, as drawn.
win::Surface messageBoxText(const std::wstring& text) {
  win::Surface picture;
  const ModalCapture capture([&picture] {
    HWND box = shownWindow(L"#32770");
    if (box == nullptr) return false;
    // The box's text is its static control 0xFFFF.
    picture = captureClient(GetDlgItem(box, 0xFFFF));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return true;
  });
  MessageBoxW(nullptr, text.c_str(), L"Varnik", MB_OK);
  return picture;
}

// A pop-up menu with one item, `text`, as drawn.
win::Surface popupMenuItem(const std::wstring& text) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, text.c_str());
  // Away from the pointer, so that no item is highlighted.
  SetCursorPos(0, 0);
  win::Surface picture;
  {
    const ModalCapture capture([&picture] {
      HWND shown = shownWindow(L"#32768");
      if (shown == nullptr) return false;
      // Inside the menu's frame, which would outweigh the text.
      const win::Surface whole = captureClient(shown);
      constexpr int kFrame = 4;
      picture = cut(whole, {kFrame, kFrame, whole.width() - kFrame, whole.height() - kFrame});
      EndMenu();
      return true;
    });
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, 400, 300, 0,
                   owner, nullptr);
  }
  DestroyMenu(menu);
  DestroyWindow(owner);
  return picture;
}

struct SystemControl {
  const char* name;
  win::Surface (*draw)(const std::wstring& text);
};

class SystemText : public testing::TestWithParam<SystemControl> {};

// 数独 against two characters no font has, which every font draws as its box: with the UI
// font linked to a CJK font the Chinese strokes carry far more ink than two hollow boxes;
// without the link both texts are the same two boxes.
TEST_P(SystemText, ChineseIsDrawnNotBoxes) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display: the window tests run under Xvfb";
  const SystemControl& control = GetParam();
  const win::Surface chinese = control.draw(L"\u6570\u72EC");
  const win::Surface missing = control.draw(L"\uE000\uE000");
  ASSERT_TRUE(chinese.valid() && missing.valid()) << control.name << " was not shown";
  const std::wstring name(control.name, control.name + std::string_view(control.name).size());
  win::savePng(chinese, testOutput(L"system-text-" + name + L".png"));
  win::savePng(missing, testOutput(L"system-text-" + name + L"-missing.png"));
  const int chineseInk = ink(chinese);
  const int missingInk = ink(missing);
  EXPECT_GT(missingInk, 0) << control.name;
  EXPECT_GT(chineseInk * 2, missingInk * 3)
      << control.name << ": 数独 drawn with " << chineseInk << " inked pixels, two missing "
      << "characters with " << missingInk << "; the UI font has no Chinese (FontLink)";
}

INSTANTIATE_TEST_SUITE_P(Controls, SystemText,
                         testing::Values(SystemControl{"message-box", &messageBoxText},
                                         SystemControl{"popup-menu", &popupMenuItem}),
                         [](const testing::TestParamInfo<SystemControl>& param) {
                           std::string name = param.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Runs a program of the X side (xdotool) and waits for it; false when it cannot be run.
bool runX(std::wstring line) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(L"Z:\\usr\\bin\\xdotool", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// A box takes the keyboard as on Windows: Return typed on the X keyboard, with the pointer
// away from it, reaches the box only when a window manager has given it the focus.
TEST(SystemFocus, MessageBoxTakesReturnFromTheKeyboard) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display: the window tests run under Xvfb";
  bool ran = true;
  int ticks = 0;
  HWND shown = nullptr;
  const ModalCapture keys([&] {
    HWND box = shownWindow(L"#32770");
    if (box == nullptr) return false;
    shown = box;
    // The window manager focuses a new window a moment after it is mapped: Return is typed
    // again every half second, so the test waits for the focus, not for a guess of its delay.
    if (ticks % 10 == 0 && ran) ran = runX(L"xdotool mousemove 1 1 key Return");
    // Not closed within five seconds: closed here, and the test fails.
    if (++ticks < 100) return false;
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    return true;
  });
  const int answer = MessageBoxW(nullptr, L"\u6570\u72EC", L"Varnik", MB_OKCANCEL);
  ASSERT_NE(shown, nullptr) << "the box was not shown";
  if (!ran) GTEST_SKIP() << "xdotool could not be run";
  EXPECT_EQ(answer, IDOK) << "the box did not take Return: no window manager gave it the focus";
}

}  // namespace
}  // namespace varnik
