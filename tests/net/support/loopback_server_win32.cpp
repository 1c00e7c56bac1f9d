// loopback_server_win32.cpp: the tests' HTTP(S) server for a Windows test under Wine. Wine
// starts a Linux program through CreateProcessW but hands it no pipes and no process to wait
// for, so the server reports its ports through a file and lives as long as a control
// connection from the test stays open.
// winsock2.h before windows.h, or windows.h brings the old winsock.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/win32/wide_text.h"
#include "tests/net/support/loopback_server.h"

namespace varnik::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = VARNIK_LOOPBACK_SERVER;
constexpr const char* kPython = VARNIK_TEST_PYTHON;

// Wine's own calls between its drive letters and the Unix file system; Windows has neither.
template <typename Function>
Function wineCall(const char* name) {
  const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

std::wstring dosName(const std::string& unixPath) {
  const auto call = wineCall<WCHAR*(CDECL*)(LPCSTR)>("wine_get_dos_file_name");
  WCHAR* name = call != nullptr ? call(unixPath.c_str()) : nullptr;
  if (name == nullptr) return {};
  std::wstring out(name);
  HeapFree(GetProcessHeap(), 0, name);
  return out;
}

std::string unixName(const fs::path& path) {
  const auto call = wineCall<char*(CDECL*)(LPCWSTR)>("wine_get_unix_file_name");
  char* name = call != nullptr ? call(path.c_str()) : nullptr;
  if (name == nullptr) return {};
  std::string out(name);
  HeapFree(GetProcessHeap(), 0, name);
  return out;
}

// Starts the script with the arguments as a Linux process; it is not waited for.
bool startScript(const std::vector<std::string>& args) {
  const std::wstring python = dosName(kPython);
  if (python.empty()) return false;
  std::wstring line = L"\"" + python + L"\" \"" + toWide(kScript) + L"\"";
  for (const std::string& arg : args) line += L" \"" + toWide(arg) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(python.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  if (process.hProcess != nullptr) CloseHandle(process.hProcess);
  if (process.hThread != nullptr) CloseHandle(process.hThread);
  return true;
}

bool waitForFile(const fs::path& file, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  std::error_code error;
  while (!fs::exists(file, error)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

SOCKET connectLoopback(int port) {
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return s;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<u_short>(port));
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::closesocket(s);
    return INVALID_SOCKET;
  }
  return s;
}

// Winsock is set up for as long as one of these lives.
struct Winsock {
  Winsock() {
    WSADATA data;
    ok = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~Winsock() {
    if (ok) WSACleanup();
  }
  Winsock(const Winsock&) = delete;
  Winsock& operator=(const Winsock&) = delete;
  bool ok = false;
};

}  // namespace

struct LoopbackServer::Running {
  Winsock winsock;
  SOCKET control = INVALID_SOCKET;  // closing it stops the server
  ~Running() {
    if (control != INVALID_SOCKET) ::closesocket(control);
  }
};

std::unique_ptr<LoopbackServer> LoopbackServer::startPlain() {
  return start(nullptr);
}

std::unique_ptr<LoopbackServer> LoopbackServer::startTls(const TlsFiles& files) {
  return start(&files);
}

std::unique_ptr<LoopbackServer> LoopbackServer::start(const TlsFiles* files) {
  static int s_started = 0;
  const fs::path portFile =
      fs::temp_directory_path() / ("varnik-loopback-" + std::to_string(GetCurrentProcessId()) +
                                   "-" + std::to_string(++s_started) + ".port");
  std::vector<std::string> args{"serve-watched", unixName(portFile)};
  if (files != nullptr) {
    args.push_back(unixName(files->certificate));
    args.push_back(unixName(files->key));
  }
  if (!startScript(args) || !waitForFile(portFile, std::chrono::seconds(30))) return nullptr;
  int port = 0;
  int controlPort = 0;
  std::ifstream(portFile) >> port >> controlPort;
  std::error_code error;
  fs::remove(portFile, error);
  auto running = std::make_unique<Running>();
  if (!running->winsock.ok || port <= 0 || controlPort <= 0) return nullptr;
  running->control = connectLoopback(controlPort);
  if (running->control == INVALID_SOCKET) return nullptr;
  return std::unique_ptr<LoopbackServer>(
      new LoopbackServer(std::move(running), port, files != nullptr));
}

LoopbackServer::LoopbackServer(std::unique_ptr<Running> running, int port, bool tls)
    : m_running(std::move(running)), m_port(port), m_tls(tls) {}

LoopbackServer::~LoopbackServer() = default;

std::string LoopbackServer::url(std::string_view path) const {
  return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) +
         std::string(path);
}

bool makeTestCertificates(const std::filesystem::path& folder) {
  return startScript({"certs", unixName(folder)}) &&
         waitForFile(folder / "ready", std::chrono::seconds(60));
}

HeldPort::HeldPort(Mode mode) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  m_socket = s == INVALID_SOCKET ? -1 : static_cast<std::intptr_t>(s);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof address;
  if (m_socket < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      (mode == Mode::Silent && ::listen(s, 8) != 0)) {
    return;
  }
  m_port = ntohs(address.sin_port);
}

HeldPort::~HeldPort() {
  if (m_socket >= 0) ::closesocket(static_cast<SOCKET>(m_socket));
  WSACleanup();
}

std::string HeldPort::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

bool HeldPort::waitForConnection(int timeoutMs) const {
  WSAPOLLFD ready{static_cast<SOCKET>(m_socket), POLLRDNORM, 0};
  return WSAPoll(&ready, 1, timeoutMs) == 1;
}

}  // namespace varnik::testing
