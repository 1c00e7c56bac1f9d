// http_global.h: owner of the HTTP library's process-wide set-up.
#pragma once

namespace varnik {

// Create one in main before any thread starts and keep it until every transfer has ended;
// libcurl's global init and cleanup are not safe to run beside other threads. WinHTTP needs no
// such set-up, so there it only stands in.
class HttpGlobal {
 public:
  HttpGlobal();
  ~HttpGlobal();
  HttpGlobal(const HttpGlobal&) = delete;
  HttpGlobal& operator=(const HttpGlobal&) = delete;

  bool ok() const { return m_ok; }

 private:
  bool m_ok = false;
};

}  // namespace varnik
