// loopback_server.cpp: starts and stops the tests' HTTP(S) server on 127.0.0.1.
#include "tests/net/support/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace varnik::testing {

struct LoopbackServer::Running {
  pid_t pid;
  int input;  // the server's stdin: closing it stops the server
};

namespace {

constexpr const char* kScript = VARNIK_LOOPBACK_SERVER;

// Runs the script with the arguments; its stdin and stdout become pipes to us.
pid_t spawnScript(std::vector<std::string> args, int& input, int& output) {
  int in[2];
  int out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return -1;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  args.insert(args.begin(), {"python3", kScript});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  input = in[1];
  output = out[0];
  return pid;
}

std::string readAll(int fd) {
  std::string text;
  char buffer[256];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return text;
}

}  // namespace

std::unique_ptr<LoopbackServer> LoopbackServer::startPlain() {
  return start(nullptr);
}

std::unique_ptr<LoopbackServer> LoopbackServer::startTls(const TlsFiles& files) {
  return start(&files);
}

std::unique_ptr<LoopbackServer> LoopbackServer::start(const TlsFiles* files) {
  std::vector<std::string> args{"serve"};
  if (files != nullptr) {
    args.push_back(files->certificate.string());
    args.push_back(files->key.string());
  }
  int input = -1;
  int output = -1;
  const pid_t pid = spawnScript(args, input, output);
  if (pid < 0) return nullptr;
  // The first line is the port; read byte by byte so nothing after it is swallowed.
  std::string line;
  char c = 0;
  while (read(output, &c, 1) == 1 && c != '\n') line += c;
  close(output);
  const int port = line.empty() ? 0 : std::atoi(line.c_str());
  auto server = std::unique_ptr<LoopbackServer>(
      new LoopbackServer(std::make_unique<Running>(Running{pid, input}), port, files != nullptr));
  if (port <= 0) return nullptr;
  return server;
}

LoopbackServer::LoopbackServer(std::unique_ptr<Running> running, int port, bool tls)
    : m_running(std::move(running)), m_port(port), m_tls(tls) {}

LoopbackServer::~LoopbackServer() {
  close(m_running->input);
  kill(m_running->pid, SIGTERM);
  int status = 0;
  waitpid(m_running->pid, &status, 0);
}

std::string LoopbackServer::url(std::string_view path) const {
  return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) +
         std::string(path);
}

bool makeTestCertificates(const std::filesystem::path& folder) {
  int input = -1;
  int output = -1;
  const pid_t pid = spawnScript({"certs", folder.string()}, input, output);
  if (pid < 0) return false;
  close(input);
  readAll(output);
  close(output);
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

HeldPort::HeldPort(Mode mode) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  m_socket = fd;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      (mode == Mode::Silent && ::listen(fd, 8) != 0)) {
    return;
  }
  m_port = ntohs(address.sin_port);
}

HeldPort::~HeldPort() {
  if (m_socket >= 0) ::close(static_cast<int>(m_socket));
}

std::string HeldPort::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

bool HeldPort::waitForConnection(int timeoutMs) const {
  pollfd ready{static_cast<int>(m_socket), POLLIN, 0};
  return ::poll(&ready, 1, timeoutMs) == 1;
}

}  // namespace varnik::testing
