// url.cpp: the browser-style URL helpers.
#include "net/url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace varnik {
namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && lowered(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

bool isSecureUrl(std::string_view url) {
  return startsWithNoCase(url, "https://");
}

bool isPlainHttpUrl(std::string_view url) {
  return startsWithNoCase(url, "http://");
}

bool hasOtherScheme(std::string_view url) {
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd > url.find('/')) return false;
  const std::string scheme = lowered(url.substr(0, schemeEnd));
  return scheme != "http" && scheme != "https";
}

std::string urlHost(std::string_view url, bool keepPort) {
  std::string text = lowered(url);
  if (text.empty() || text.back() != '/') text += '/';
  std::string_view scheme = "https://";
  if (!text.starts_with(scheme)) {
    scheme = "http://";
    if (text.find(scheme) == std::string::npos) text.insert(0, scheme);
  }
  const std::size_t begin = text.find(scheme) + scheme.size();
  std::string host = text.substr(begin, text.find('/', begin) - begin);
  if (!keepPort) host = host.substr(0, host.find(':'));
  return host;
}

int urlPort(std::string_view url) {
  const std::string host = urlHost(url, true);
  const std::size_t colon = host.rfind(':');
  if (colon == std::string::npos) return startsWithNoCase(url, "https") ? 443 : 80;
  int port = 0;
  const char* first = host.data() + colon + 1;
  const char* last = host.data() + host.size();
  const auto [end, error] = std::from_chars(first, last, port);
  if (error != std::errc{} || end != last || port < 0 || port > 65535) return 0;
  return port;
}

std::string urlPath(std::string_view url) {
  const std::string host = urlHost(url, false);
  const std::string text = lowered(url);
  // Look for the host after the scheme, so a host such as "h" or "tp" is not found inside
  // "http://" itself.
  const std::size_t schemeEnd = text.find("://");
  const bool hasScheme = schemeEnd != std::string::npos && schemeEnd < text.find('/');
  const std::size_t from = hasScheme ? schemeEnd + 3 : 0;
  const std::size_t at = text.find(host, from);
  if (at == std::string::npos) return "/";
  const std::size_t slash = url.find('/', at);
  if (slash == std::string_view::npos) return "/";
  return std::string(url.substr(slash));
}

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

std::string resolveLocation(std::string_view base, std::string_view location) {
  const std::size_t schemeEnd = location.find("://");
  const std::size_t firstSpecial = location.find_first_of("/?#");
  if (schemeEnd != std::string_view::npos && schemeEnd < firstSpecial) return std::string(location);
  const std::size_t baseSchemeEnd = base.find("://");
  if (baseSchemeEnd == std::string_view::npos) return std::string(location);
  if (location.starts_with("//"))
    return std::string(base.substr(0, baseSchemeEnd + 1)) + std::string(location);
  const std::size_t authorityEnd =
      std::min(base.find_first_of("/?#", baseSchemeEnd + 3), base.size());
  const std::string_view origin = base.substr(0, authorityEnd);
  if (location.starts_with("/")) return std::string(origin) + std::string(location);
  // Relative to the answering path: a new query for it, or a name beside its last "/".
  std::string_view path = base.substr(authorityEnd);
  path = path.substr(0, std::min(path.find_first_of("?#"), path.size()));
  if (location.starts_with("?"))
    return std::string(origin) + std::string(path) + std::string(location);
  const std::size_t slash = path.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? "/" : path.substr(0, slash + 1);
  return std::string(origin) + std::string(folder) + std::string(location);
}

}  // namespace varnik
