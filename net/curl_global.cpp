// curl_global.cpp: owner of libcurl's process-wide set-up.
#include "net/curl_global.h"

#include <curl/curl.h>

namespace varnik {

CurlGlobal::CurlGlobal() : m_ok(curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK) {}

CurlGlobal::~CurlGlobal() {
  if (m_ok) curl_global_cleanup();
}

}  // namespace varnik
