// test_process_win32.cpp: test programs in job objects of their own, and strays found by the
// file they run from.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include "launcher/command_line.h"
#include "platform/win32/wide_text.h"
#include "tests/update/support/test_process.h"

namespace varnik::testing {
namespace {

// The test's own environment with the entries put over it, as CreateProcessW wants it.
std::wstring environmentBlock(const std::vector<std::string>& additions) {
  std::vector<std::wstring> entries;
  if (wchar_t* own = GetEnvironmentStringsW()) {
    for (const wchar_t* e = own; *e != L'\0'; e += wcslen(e) + 1) entries.emplace_back(e);
    FreeEnvironmentStringsW(own);
  }
  for (const std::string& addition : additions) {
    const std::wstring entry = toWide(addition);
    const std::wstring name = entry.substr(0, entry.find(L'=') + 1);
    std::erase_if(entries, [&](const std::wstring& e) {
      return e.size() >= name.size() &&
             CompareStringOrdinal(e.data(), static_cast<int>(name.size()), name.data(),
                                  static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
    });
    entries.push_back(entry);
  }
  std::wstring block;
  for (const std::wstring& e : entries) block += e + L'\0';
  return block + L'\0';
}

}  // namespace

TestProcesses::~TestProcesses() {
  for (const std::intptr_t job : m_started) {
    TerminateJobObject(reinterpret_cast<HANDLE>(job), 1);
    CloseHandle(reinterpret_cast<HANDLE>(job));
  }
}

Exit TestProcesses::run(const std::filesystem::path& program,
                        const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment,
                        std::chrono::milliseconds limit) {
  std::vector<std::wstring> args;
  for (const std::string& argument : arguments) args.push_back(toWide(argument));
  std::wstring line = commandLine(program.native(), args);
  std::wstring block = environmentBlock(environment);
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  m_started.push_back(reinterpret_cast<std::intptr_t>(job));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE,
                                      CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED, block.data(),
                                      nullptr, &startup, &process);
  EXPECT_TRUE(started) << program.string() << ": error " << GetLastError();
  if (!started) return {};
  AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  Exit exit;
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
    TerminateJobObject(job, 1);
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  } else {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    exit = {code == 128 + 9, static_cast<int>(code)};
  }
  CloseHandle(process.hProcess);
  return exit;
}

int TestProcesses::endStrays(const std::filesystem::path& folder) {
  int found = 0;
  const std::wstring prefix = folder.native() + L"\\";
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == GetCurrentProcessId()) continue;
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                    entry.th32ProcessID);
    if (process == nullptr) continue;
    wchar_t image[MAX_PATH * 4];
    DWORD size = MAX_PATH * 4;
    if (QueryFullProcessImageNameW(process, 0, image, &size) && size > prefix.size() &&
        CompareStringOrdinal(image, static_cast<int>(prefix.size()), prefix.data(),
                             static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 2000);
      ++found;
    }
    CloseHandle(process);
  }
  CloseHandle(snapshot);
  for (const std::intptr_t job : m_started) TerminateJobObject(reinterpret_cast<HANDLE>(job), 1);
  return found;
}

}  // namespace varnik::testing
