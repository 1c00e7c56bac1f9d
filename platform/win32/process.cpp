// process.cpp: CreateProcessW with a quoted command line and a UTF-16 environment block, pipes
// for the output and the started signal (only they are inherited), job objects for groups.
//
// stop() has no SIGTERM to send: when asked first it posts WM_CLOSE to the process's top-level
// windows (a program without windows is not asked), waits out the grace, then terminates it.
#include "platform/process.h"

#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <algorithm>
#include <charconv>
#include <cwchar>
#include <memory>
#include <thread>
#include <utility>

#include "platform/started_signal.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide.h"

namespace varnik {
namespace {

using namespace std::chrono_literals;

DWORD milliseconds(Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return static_cast<DWORD>(std::clamp<std::int64_t>(left.count(), 0, INFINITE - 1));
}

// One argument as CommandLineToArgvW and the C runtime read it back: quoted when it holds
// blanks or quotes or is empty; backslashes doubled only before a quote.
std::wstring quotedArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring out = L"\"";
  for (auto it = argument.begin();; ++it) {
    std::size_t backslashes = 0;
    while (it != argument.end() && *it == L'\\') {
      ++it;
      ++backslashes;
    }
    if (it == argument.end()) {
      out.append(backslashes * 2, L'\\');  // the closing quote must stay a quote
      break;
    }
    if (*it == L'"') {
      out.append(backslashes * 2 + 1, L'\\');
    } else {
      out.append(backslashes, L'\\');
    }
    out.push_back(*it);
  }
  out.push_back(L'"');
  return out;
}

std::wstring commandLine(const ProcessStart& how) {
  // The program's own name is read up to the next quote, without escapes; paths hold no quote.
  std::wstring line = L"\"" + how.program.wstring() + L"\"";
  for (const std::string& argument : how.arguments) line += L" " + quotedArgument(toWide(argument));
  return line;
}

std::wstring nameOf(const std::wstring& line) {
  // Names such as "=C:" (the per-drive folders) start with '='.
  const std::size_t equals = line.find(L'=', 1);
  return line.substr(0, equals);
}

bool sameName(const std::wstring& a, const std::wstring& b) {
  return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// This process's environment with the additions (which replace a variable of the same name),
// sorted by name without regard to case as the system keeps it.
std::wstring environmentBlock(const std::vector<std::string>& additions) {
  std::vector<std::wstring> lines;
  if (wchar_t* current = ::GetEnvironmentStringsW()) {
    for (const wchar_t* p = current; *p != L'\0'; p += std::wcslen(p) + 1) lines.emplace_back(p);
    ::FreeEnvironmentStringsW(current);
  }
  for (const std::string& addition : additions) {
    std::wstring line = toWide(addition);
    const std::wstring name = nameOf(line);
    std::erase_if(lines, [&](const std::wstring& old) { return sameName(nameOf(old), name); });
    lines.push_back(std::move(line));
  }
  std::stable_sort(lines.begin(), lines.end(), [](const std::wstring& a, const std::wstring& b) {
    const std::wstring x = nameOf(a), y = nameOf(b);
    return ::CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(),
                                  static_cast<int>(y.size()), TRUE) == CSTR_LESS_THAN;
  });
  std::wstring block;
  for (const std::wstring& line : lines) {
    block += line;
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

struct Pipe {
  UniqueHandle read;   // ours alone
  UniqueHandle write;  // the child's to inherit
};

std::optional<Pipe> makePipe() {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!::CreatePipe(&read, &write, &inheritable, 0)) return std::nullopt;
  Pipe pipe{UniqueHandle(read), UniqueHandle(write)};
  if (!::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0)) return std::nullopt;
  return pipe;
}

// An inheritable copy of one of our standard handles, or none.
UniqueHandle inheritableCopy(DWORD which) {
  const HANDLE ours = ::GetStdHandle(which);
  HANDLE copy = nullptr;
  if (!UniqueHandle::valid(ours) ||
      !::DuplicateHandle(::GetCurrentProcess(), ours, ::GetCurrentProcess(), &copy, 0, TRUE,
                         DUPLICATE_SAME_ACCESS)) {
    return {};
  }
  return UniqueHandle(copy);
}

struct AttributeListDeleter {
  void operator()(LPPROC_THREAD_ATTRIBUTE_LIST list) const {
    ::DeleteProcThreadAttributeList(list);
    ::operator delete(list);
  }
};
using AttributeList = std::unique_ptr<_PROC_THREAD_ATTRIBUTE_LIST, AttributeListDeleter>;

// A list that lets the child inherit exactly these handles; null when the system has none.
AttributeList handleList(std::vector<HANDLE>& handles) {
  SIZE_T size = 0;
  ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  auto* list = static_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(::operator new(size));
  if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) {
    ::operator delete(list);
    return nullptr;
  }
  AttributeList owned(list);
  if (!::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles.data(),
                                   handles.size() * sizeof(HANDLE), nullptr, nullptr)) {
    return nullptr;
  }
  return owned;
}

struct Started {
  UniqueHandle process;
  UniqueHandle thread;
};

// `inherit` are the handles the child gets; `output` (when set) becomes its standard output,
// with its input from NUL.
std::optional<Started> create(const ProcessStart& how, const std::vector<std::string>& environment,
                              HANDLE output, std::vector<HANDLE> inherit, DWORD flags,
                              DWORD* failure = nullptr) {
  std::wstring line = commandLine(how);
  std::wstring block = environmentBlock(environment);
  STARTUPINFOEXW info{};
  info.StartupInfo.cb = sizeof(info);
  UniqueHandle input;
  UniqueHandle error;
  if (output != nullptr) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    input.reset(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inheritable, OPEN_EXISTING, 0, nullptr));
    error = inheritableCopy(STD_ERROR_HANDLE);
    info.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
    info.StartupInfo.hStdInput = input.get();
    info.StartupInfo.hStdOutput = output;
    info.StartupInfo.hStdError = error.get();
    inherit.push_back(output);
    if (input) inherit.push_back(input.get());
    if (error) inherit.push_back(error.get());
  }
  AttributeList list = inherit.empty() ? nullptr : handleList(inherit);
  if (list) {
    info.lpAttributeList = list.get();
    flags |= EXTENDED_STARTUPINFO_PRESENT;
  }
  // A console program started from a program without a console gets a hidden one.
  if (::GetConsoleWindow() == nullptr) flags |= CREATE_NO_WINDOW;
  const std::wstring folder = how.folder.wstring();
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(how.program.c_str(), line.data(), nullptr, nullptr, !inherit.empty(),
                        flags | CREATE_UNICODE_ENVIRONMENT, block.data(),
                        folder.empty() ? nullptr : folder.c_str(), &info.StartupInfo, &started)) {
    if (failure != nullptr) *failure = ::GetLastError();
    return std::nullopt;
  }
  return Started{UniqueHandle(started.hProcess), UniqueHandle(started.hThread)};
}

// A job for a group of its own. What its processes start stays in it; they may still start
// programs that leave it (the updater must outlive the game). Closing the job ends nobody.
UniqueHandle makeJob() {
  UniqueHandle job(::CreateJobObjectW(nullptr, nullptr));
  if (!job) return {};
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
  if (!::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits,
                                 sizeof(limits))) {
    return {};
  }
  return job;
}

std::string endText(HANDLE process) {
  DWORD code = 0;
  if (!::GetExitCodeProcess(process, &code)) return "it ended";
  if (code >= 0xC0000000u) {  // an exception or a termination status
    char hex[16];
    const auto end = std::to_chars(hex, hex + sizeof hex, code, 16).ptr;
    return "it ended with status 0x" + std::string(hex, end);
  }
  return "it exited with status " + std::to_string(code);
}

// user32's functions for asking a program's windows to close, loaded only then: the launcher
// links this file and otherwise starts without the window library (about 20 ms of every start
// under Wine).
struct CloseRequest {
  DWORD process = 0;
  DWORD(WINAPI* windowProcess)(HWND, LPDWORD) = nullptr;
  BOOL(WINAPI* post)(HWND, UINT, WPARAM, LPARAM) = nullptr;
};

BOOL CALLBACK postCloseToWindow(HWND window, LPARAM data) {
  const CloseRequest& request = *reinterpret_cast<const CloseRequest*>(data);
  DWORD owner = 0;
  request.windowProcess(window, &owner);
  if (owner == request.process) request.post(window, WM_CLOSE, 0, 0);
  return TRUE;
}

void askWindowsToClose(DWORD process) {
  CloseRequest request;
  request.process = process;
  request.windowProcess =
      systemFunction<decltype(request.windowProcess)>(L"user32.dll", "GetWindowThreadProcessId");
  request.post = systemFunction<decltype(request.post)>(L"user32.dll", "PostMessageW");
  const auto enumWindows =
      systemFunction<BOOL(WINAPI*)(WNDENUMPROC, LPARAM)>(L"user32.dll", "EnumWindows");
  if (!enumWindows || !request.windowProcess || !request.post) return;
  enumWindows(postCloseToWindow, reinterpret_cast<LPARAM>(&request));
}

// The flag cancelWhenAskedOrOrphaned sets from the console's handler thread.
std::atomic<std::atomic<bool>*> g_cancelFlag{nullptr};

BOOL WINAPI onConsoleEvent(DWORD) {
  if (std::atomic<bool>* flag = g_cancelFlag.load()) flag->store(true);
  return TRUE;
}

DWORD parentProcessId() {
  const UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  const DWORD self = ::GetCurrentProcessId();
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
       more = ::Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ProcessID == self) return entry.th32ParentProcessID;
  }
  return 0;
}

ULONGLONG creationTime(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// The process that started us, or none when it has ended: an id the system gave again to a
// process started after us is not our parent.
UniqueHandle openParent() {
  const DWORD id = parentProcessId();
  if (id == 0) return {};
  UniqueHandle parent(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!parent) return {};
  const ULONGLONG born = creationTime(parent.get());
  if (born == 0 || born > creationTime(::GetCurrentProcess())) return {};
  if (::WaitForSingleObject(parent.get(), 0) == WAIT_OBJECT_0) return {};
  return parent;
}

}  // namespace

std::optional<Process> Process::start(const ProcessStart& how) {
  std::optional<Pipe> output;
  std::optional<Pipe> signal;
  if (how.captureOutput && !(output = makePipe())) return std::nullopt;
  if (how.startedSignal && !(signal = makePipe())) return std::nullopt;
  std::vector<std::string> environment = how.environment;
  std::vector<HANDLE> inherit;
  if (signal) {
    environment.push_back(std::string(kStartedFdVariable) + "=" +
                          std::to_string(handleValue(signal->write.get())));
    inherit.push_back(signal->write.get());
  }
  UniqueHandle job = how.ownGroup ? makeJob() : UniqueHandle();
  std::optional<Started> started = create(how, environment, output ? output->write.get() : nullptr,
                                          inherit, job ? CREATE_SUSPENDED : 0);
  if (!started) return std::nullopt;
  if (job) {
    // Where jobs cannot nest (before Windows 8, inside another job), it runs without a group.
    if (!::AssignProcessToJobObject(job.get(), started->process.get())) job.reset();
    ::ResumeThread(started->thread.get());
  }
  // Our copies of the write ends go, so that its end closes the pipes.
  return Process(
      handleValue(started->process.release()), output ? handleValue(output->read.release()) : -1,
      signal ? handleValue(signal->read.release()) : -1, how.ownGroup, handleValue(job.release()));
}

Process::Process(Process&& other) noexcept
    : m_id(std::exchange(other.m_id, -1)),
      m_output(std::exchange(other.m_output, -1)),
      m_signal(std::exchange(other.m_signal, -1)),
      m_job(std::exchange(other.m_job, -1)),
      m_reaped(other.m_reaped),
      m_group(other.m_group) {}

Process::~Process() {
  closeChannels();
  if (m_id != -1) ::CloseHandle(handleOf(m_id));
  if (m_job != -1) ::CloseHandle(handleOf(m_job));
}

void Process::closeChannels() {
  if (m_output != -1) ::CloseHandle(handleOf(m_output));
  if (m_signal != -1) ::CloseHandle(handleOf(m_signal));
  m_output = -1;
  m_signal = -1;
}

std::optional<std::string> Process::readOutput(Deadline deadline, std::size_t maxBytes) {
  if (m_output == -1) return std::nullopt;
  const HANDLE pipe = handleOf(m_output);
  std::string text;
  char buffer[4096];
  for (;;) {
    DWORD available = 0;
    if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return text;  // closed
    if (available == 0) {
      if (milliseconds(deadline) == 0) return std::nullopt;
      ::Sleep(5);
      continue;
    }
    DWORD got = 0;
    if (!::ReadFile(pipe, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr)) {
      return text;
    }
    text.append(buffer, got);
    if (text.size() > maxBytes) return std::nullopt;
  }
}

std::optional<std::string> Process::readAvailable(Deadline deadline) {
  if (m_output == -1) return std::nullopt;
  const HANDLE pipe = handleOf(m_output);
  for (;;) {
    DWORD available = 0;
    if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return std::nullopt;
    if (available > 0) {
      std::string text(std::min<DWORD>(available, 64 * 1024), '\0');
      DWORD got = 0;
      if (!::ReadFile(pipe, text.data(), static_cast<DWORD>(text.size()), &got, nullptr)) {
        return std::nullopt;
      }
      text.resize(got);
      return text;
    }
    if (milliseconds(deadline) == 0) return std::string();
    ::Sleep(5);
  }
}

Process::Watch Process::watchStarted(Deadline deadline) {
  const HANDLE process = handleOf(m_id);
  const HANDLE signal = handleOf(m_signal);
  bool open = m_signal != -1;
  // Whether the byte came; a pipe whose writers have all gone is closed for good.
  const auto byteArrived = [&] {
    DWORD available = 0;
    if (!open) return false;
    if (!::PeekNamedPipe(signal, nullptr, 0, nullptr, &available, nullptr)) {
      open = false;
      return false;
    }
    char byte = 0;
    DWORD got = 0;
    return available > 0 && ::ReadFile(signal, &byte, 1, &got, nullptr) && got == 1;
  };
  for (;;) {
    if (byteArrived()) return {true, false, {}};
    if (!m_reaped && ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
      m_reaped = true;
      // A byte written just before the end still counts.
      if (byteArrived()) return {true, false, {}};
      return {false, true, endText(process)};
    }
    const DWORD left = milliseconds(deadline);
    if (left == 0) return {};
    ::WaitForSingleObject(process, std::min<DWORD>(left, 20));
  }
}

void Process::stop(std::chrono::milliseconds grace, bool askFirst) {
  closeChannels();
  if (m_id == -1) return;
  const HANDLE process = handleOf(m_id);
  if (!m_reaped) {
    if (askFirst) {
      askWindowsToClose(::GetProcessId(process));
    }
    const auto wait = std::clamp<std::int64_t>(grace.count(), 0, INFINITE - 1);
    if (::WaitForSingleObject(process, static_cast<DWORD>(wait)) == WAIT_TIMEOUT) {
      ::TerminateProcess(process, 1);
      ::WaitForSingleObject(process, INFINITE);
    }
    m_reaped = true;
  }
  // A group outlives its first process: what it started goes too.
  if (m_job != -1) ::TerminateJobObject(handleOf(m_job), 1);
}

bool startDetached(const ProcessStart& how) {
  // It must outlive us, also when we run in a job (the launcher's group): leave it where allowed.
  const DWORD flags = CREATE_NEW_PROCESS_GROUP;
  DWORD failure = 0;
  std::optional<Started> started =
      create(how, how.environment, nullptr, {}, flags | CREATE_BREAKAWAY_FROM_JOB, &failure);
  if (!started && failure == ERROR_ACCESS_DENIED) {
    started = create(how, how.environment, nullptr, {}, flags);
  }
  return started.has_value();
}

std::string currentProcessId() {
  return std::to_string(::GetCurrentProcessId());
}

bool waitForEnd(const std::string& id, Deadline deadline) {
  DWORD pid = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), pid);
  if (error != std::errc{} || end != id.data() + id.size() || pid == 0) return true;
  const UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
  if (!process) return true;
  return ::WaitForSingleObject(process.get(), milliseconds(deadline)) != WAIT_TIMEOUT;
}

void cancelWhenAskedOrOrphaned(std::atomic<bool>& cancel) {
  g_cancelFlag.store(&cancel);
  ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  UniqueHandle parent = openParent();
  if (!parent) {
    cancel.store(true);  // it was gone before we looked
    return;
  }
  // The waiting thread lives as long as the process; it holds nothing else.
  std::thread([parent = std::move(parent), &cancel] {
    ::WaitForSingleObject(parent.get(), INFINITE);
    cancel.store(true);
  }).detach();
}

void ignoreClosedPipes() {
  // A write to a closed pipe already fails with an error here (ERROR_NO_DATA): nothing to do.
}

std::optional<std::string> takeEnvironment(const char* name) {
  const std::wstring wideName = toWide(name);
  const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  value.resize(length);
  // Gone from the system's environment (what children get) and the C runtime's copy.
  ::SetEnvironmentVariableW(wideName.c_str(), nullptr);
  ::_wputenv((wideName + L"=").c_str());
  return toUtf8(value);
}

}  // namespace varnik
