// url_test.cpp: the URL helpers and the archive name taken from an update address.
#include "net/url.h"

#include <gtest/gtest.h>

#include "platform/temp_folder.h"
#include "update/staging.h"

namespace varnik {
namespace {

struct UrlCase {
  const char* url;
  const char* host;
  const char* hostWithPort;
  int port;
  const char* path;
  bool secure;
};

TEST(UrlTest, SplitsAddressesLikeABrowser) {
  const UrlCase cases[] = {
      {"server/a", "server", "server", 80, "/a", false},
      {"HTTPS://Server:8443/x?y=1", "server", "server:8443", 8443, "/x?y=1", true},
      {"http://example.com", "example.com", "example.com", 80, "/", false},
      {"https://Example.COM/Path/Up", "example.com", "example.com", 443, "/Path/Up", true},
      {"http://127.0.0.1:8080", "127.0.0.1", "127.0.0.1:8080", 8080, "/", false},
      {"127.0.0.1:81/ext/verify/v.php?ver=1.7&diskcode=AB", "127.0.0.1", "127.0.0.1:81", 81,
       "/ext/verify/v.php?ver=1.7&diskcode=AB", false},
      // A host that also occurs inside the scheme.
      {"http://h/x", "h", "h", 80, "/x", false},
      {"https://tps/Y", "tps", "tps", 443, "/Y", true},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(urlHost(c.url, false), c.host);
    EXPECT_EQ(urlHost(c.url, true), c.hostWithPort);
    EXPECT_EQ(urlPort(c.url), c.port);
    EXPECT_EQ(urlPath(c.url), c.path);
    EXPECT_EQ(isSecureUrl(c.url), c.secure);
  }
}

TEST(UrlTest, PortThatIsNotANumberIsZero) {
  EXPECT_EQ(urlPort("http://host:http/x"), 0);
  EXPECT_EQ(urlPort("http://host:99999/x"), 0);
}

TEST(UrlTest, ResolvesARedirectsLocationLikeABrowser) {
  const char* base = "http://127.0.0.1:8080/a/b?x=/y";
  const std::pair<const char*, const char*> cases[] = {
      {"https://other:1/z", "https://other:1/z"},
      {"file:///etc/hostname", "file:///etc/hostname"},
      {"//other/z", "http://other/z"},
      {"/chain?n=4", "http://127.0.0.1:8080/chain?n=4"},
      {"c?n=1", "http://127.0.0.1:8080/a/c?n=1"},
      {"?n=2", "http://127.0.0.1:8080/a/b?n=2"},
      {"/x?to=http://h/p", "http://127.0.0.1:8080/x?to=http://h/p"},
  };
  for (const auto& [location, resolved] : cases) {
    SCOPED_TRACE(location);
    EXPECT_EQ(resolveLocation(base, location), resolved);
  }
  EXPECT_EQ(resolveLocation("https://h", "/x"), "https://h/x");
  EXPECT_EQ(resolveLocation("https://h", "x"), "https://h/x");
}

TEST(ArchiveFileNameTest, TakesTheLastSegmentWithoutQueryOrFragment) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://example.com/files/pkg.exe", "pkg.exe"},
      {"pkg.exe", "pkg.exe"},
      {"https://example.com/files/update.7z?token=a/b#part", "update.7z"},
      {"https://example.com/files/update.7z#x/y", "update.7z"},
      {"http://example.com/a/%2e%2e", "%2e%2e"},  // not decoded, so harmless
  };
  for (const auto& [url, name] : cases) {
    SCOPED_TRACE(url);
    EXPECT_EQ(archiveFileName(url), std::optional<std::string>(name));
  }
}

TEST(ArchiveFileNameTest, RefusesNamesThatLeaveTheFolderOrSayNothing) {
  const std::string refused[] = {
      "",
      "http://example.com/files/",
      "http://example.com/files/?name=pkg.exe",
      "http://example.com/.",
      "http://example.com/..",
      "http://example.com/..?x=1",
      "..",
      "http://example.com/x\\..\\..\\evil.exe",
      std::string("http://example.com/pkg\0.exe", 27),
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    EXPECT_EQ(archiveFileName(url), std::nullopt);
  }
}

}  // namespace
}  // namespace varnik
