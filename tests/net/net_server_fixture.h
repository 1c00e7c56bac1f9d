// net_server_fixture.h: loopback servers (plain, TLS, TLS under a wrong host name) and a test CA
// shared by the tests of one suite.
#pragma once

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "net/http_global.h"
#include "tests/net/support/environment.h"
#include "tests/net/support/loopback_server.h"
#include "tests/net/support/scratch_folder.h"

namespace varnik::testing {

class NetServerFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The servers are on loopback; a proxy from the environment must not get in between.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      unsetEnvironment(name);
    s_certificates = ScratchFolder::create();
    ASSERT_TRUE(s_certificates.has_value());
    ASSERT_TRUE(makeTestCertificates(s_certificates->path()));
    const auto& dir = s_certificates->path();
    s_plain = LoopbackServer::startPlain();
    s_tls = LoopbackServer::startTls({dir / "server.pem", dir / "server.key"});
    s_wrongName = LoopbackServer::startTls({dir / "wrongname.pem", dir / "wrongname.key"});
    ASSERT_TRUE(s_plain && s_tls && s_wrongName);
  }
  static void TearDownTestSuite() {
    s_plain.reset();
    s_tls.reset();
    s_wrongName.reset();
    s_certificates.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(s_plain && s_tls && s_wrongName) << "loopback servers did not start";
    ASSERT_TRUE(m_http.ok());
  }

  static std::string caFile() { return (s_certificates->path() / "ca.pem").string(); }
  static std::string otherCaFile() { return (s_certificates->path() / "other-ca.pem").string(); }

  inline static std::optional<ScratchFolder> s_certificates;
  inline static std::unique_ptr<LoopbackServer> s_plain;
  inline static std::unique_ptr<LoopbackServer> s_tls;
  inline static std::unique_ptr<LoopbackServer> s_wrongName;

  HttpGlobal m_http;
};

}  // namespace varnik::testing
