// loopback_server.h: starts and stops the tests' HTTP(S) server on 127.0.0.1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace varnik::testing {

struct TlsFiles {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

// A server process of its own on a free loopback port; it ends when the object goes (and by
// itself should the test process die first). A Windows test starts it under Wine as a Linux
// process, so there it runs only under Wine.
class LoopbackServer {
 public:
  static std::unique_ptr<LoopbackServer> startPlain();
  static std::unique_ptr<LoopbackServer> startTls(const TlsFiles& files);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return m_port; }
  // "http://127.0.0.1:<port>" or "https://..." followed by the path.
  std::string url(std::string_view path) const;

 private:
  // The running process and the channel whose closing stops it.
  struct Running;
  LoopbackServer(std::unique_ptr<Running> running, int port, bool tls);
  static std::unique_ptr<LoopbackServer> start(const TlsFiles* files);

  std::unique_ptr<Running> m_running;
  int m_port;
  bool m_tls;
};

// A port on 127.0.0.1 held for as long as the object lives, so that no other server can take
// it meanwhile. Refusing: bound but not listening, every connection is refused. Silent:
// listening, connections wait in its queue and are never answered.
class HeldPort {
 public:
  enum class Mode { Refusing, Silent };
  explicit HeldPort(Mode mode);
  ~HeldPort();
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;

  int port() const { return m_port; }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string url(std::string_view path) const;
  // Silent: whether a connection has arrived within the time.
  bool waitForConnection(int timeoutMs) const;

 private:
  std::intptr_t m_socket = -1;
  int m_port = 0;
};

// A throw-away certificate authority (ca.pem) and two server certificates it signed:
// server.pem/.key for 127.0.0.1 and wrongname.pem/.key for another host name; and a second
// authority (other-ca.pem) that signed neither. False on failure.
bool makeTestCertificates(const std::filesystem::path& folder);

}  // namespace varnik::testing
