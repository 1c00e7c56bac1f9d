// curl_easy.h: owning handles for libcurl and the transfer rules every request of ours obeys.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace varnik {

struct CurlEasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// Appends a line to the list; false when libcurl is out of memory (the list is kept).
bool appendHeader(CurlList& list, const std::string& line);

// The rules shared by the text request and the download.
struct TransferRules {
  bool secure = false;  // the first request is https: redirects may only stay on https
  long connectTimeoutMs = 0;
  int maxRedirects = 5;
  std::string caFile;  // when set, the only trusted certificate authorities
};

// Pins HTTP/1.1, allows only http and https, follows at most rules.maxRedirects redirects and
// never from https down to http, keeps certificate and host-name checks on. False when libcurl
// refuses any of it.
bool applyTransferRules(CURL* handle, const TransferRules& rules);

// True for text holding a control character or space, which has no place in a URL or header.
bool hasControlCharacter(const std::string& text);

}  // namespace varnik
