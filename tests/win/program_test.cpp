// program_test.cpp: varnik-sudoku.exe as a process: its options, the screenshot switch, and
// 关闭 ending it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/wide_text.h"

namespace varnik {
namespace {

bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

std::wstring gameExe() {
  const char* exe = std::getenv("VARNIK_GAME_EXE");
  return exe != nullptr ? toWide(exe) : L"varnik-sudoku.exe";
}

std::filesystem::path testOutput(const std::string& file) {
  const char* folder = std::getenv("VARNIK_TEST_OUTPUT");
  return std::filesystem::path(folder != nullptr ? folder : ".") / file;
}

class Handle {
 public:
  explicit Handle(HANDLE handle = nullptr) : m_handle(handle) {}
  ~Handle() {
    if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return m_handle; }
  HANDLE* out() { return &m_handle; }

 private:
  HANDLE m_handle;
};

struct GameRun {
  Handle process;
  DWORD id = 0;
  Handle output;  // the read end of its stdout
};

// Starts the game with the arguments, its stdout into a pipe.
void start(GameRun& run, const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle write;
  ASSERT_TRUE(CreatePipe(run.output.out(), write.out(), &inherit, 1 << 16));
  SetHandleInformation(run.output.get(), HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write.get();
  startup.hStdError = write.get();
  std::wstring line = L"\"" + gameExe() + L"\" " + arguments;
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                             &startup, &info))
      << GetLastError();
  CloseHandle(info.hThread);
  *run.process.out() = info.hProcess;
  run.id = info.dwProcessId;
}

// What is in the pipe once the program has ended. It never waits for the pipe's end: a program
// Wine starts for the desktop may hold a copy of its write end.
std::string readWaiting(HANDLE pipe) {
  std::string text;
  DWORD waiting = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) != FALSE && waiting > 0) {
    std::string chunk(waiting, '\0');
    DWORD got = 0;
    if (ReadFile(pipe, chunk.data(), waiting, &got, nullptr) == FALSE) break;
    text.append(chunk, 0, got);
  }
  return text;
}

DWORD exitCode(const GameRun& run) {
  EXPECT_EQ(WaitForSingleObject(run.process.get(), 60000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(run.process.get(), &code);
  return code;
}

TEST(Program, OptionsPrintAndEnd) {
  const struct {
    std::wstring arguments;
    std::string output;  // the start of what it prints
    DWORD status;
  } cases[] = {
      {L"--version", "varnik-sudoku 1.7\n", 0},
      {L"--help", "Usage: varnik-sudoku", 0},
      {L"--no-such-option", "", 2},
  };
  for (const auto& c : cases) {
    GameRun run;
    start(run, c.arguments);
    EXPECT_EQ(exitCode(run), c.status) << toUtf8(c.arguments);
    const std::string output = readWaiting(run.output.get());
    EXPECT_EQ(output.substr(0, c.output.size()), c.output) << toUtf8(c.arguments);
  }
}

TEST(Program, ScreenshotSwitchWritesThePngAndEnds) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display: the window tests run under Xvfb";
  const std::filesystem::path file = testOutput("first_window.png");
  std::filesystem::remove(file);
  SetEnvironmentVariableW(L"VARNIK_SCREENSHOT", file.c_str());
  GameRun run;
  start(run, L"");
  SetEnvironmentVariableW(L"VARNIK_SCREENSHOT", nullptr);
  EXPECT_EQ(exitCode(run), 0U);
  std::ifstream png(file, std::ios::binary);
  std::string signature(8, '\0');
  png.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

struct Search {
  DWORD process = 0;
  HWND window = nullptr;
};

BOOL CALLBACK findMain(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t className[32]{};
  GetClassNameW(window, className, 32);
  // Shown once every control is made.
  if (owner != search.process || std::wstring(className) != L"VarnikUi" ||
      IsWindowVisible(window) == FALSE) {
    return TRUE;
  }
  search.window = window;
  return FALSE;
}

TEST(Program, CloseButtonEndsTheProgram) {
  if (!haveDisplay()) GTEST_SKIP() << "no X display: the window tests run under Xvfb";
  GameRun run;
  start(run, L"");
  Search search{run.id, nullptr};
  for (int tries = 0; tries < 300 && search.window == nullptr; ++tries) {
    Sleep(100);
    EnumWindows(findMain, reinterpret_cast<LPARAM>(&search));
  }
  ASSERT_NE(search.window, nullptr);
  HWND close = FindWindowExW(search.window, nullptr, L"VarnikButton", toWide("关闭").c_str());
  ASSERT_NE(close, nullptr);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(16, 16), SMTO_NORMAL, 10000,
                      &result);
  SendMessageTimeoutW(close, WM_LBUTTONUP, 0, MAKELPARAM(16, 16), SMTO_NORMAL, 10000, &result);
  EXPECT_EQ(exitCode(run), 0U);
}

}  // namespace
}  // namespace varnik
