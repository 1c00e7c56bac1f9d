// url.h: the browser-style URL helpers the HTTP client uses to pick host, port and path.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// The host, lower-cased. Without a scheme the URL is read as http. With keepPort false the host
// is cut at its first ":".
std::string urlHost(std::string_view url, bool keepPort);

// The port after the host's last ":", else 443 for an address starting with "https", else 80.
// 0 when the text after ":" is not a port number.
int urlPort(std::string_view url);

// Path and query as written (letter case kept), "/" when the URL has no path.
std::string urlPath(std::string_view url);

// True when the URL starts with "https://" in any letter case.
bool isSecureUrl(std::string_view url);

// True when the URL starts with "http://" in any letter case.
bool isPlainHttpUrl(std::string_view url);

// True when the URL names a scheme of its own ("ftp://h/x") that is neither http nor https;
// a URL without a scheme is read as http and passes.
bool hasOtherScheme(std::string_view url);

// True for text holding a control character or space, which has no place in a URL or header.
bool hasControlCharacter(std::string_view text);

// The address a redirect's Location names, seen from the address that answered: an absolute
// address as it is, "//host/x" with the answering scheme, "/x" on the answering host and port,
// "?q" on the answering path, anything else beside the answering path's last "/". base must
// carry its scheme.
std::string resolveLocation(std::string_view base, std::string_view location);

}  // namespace varnik
