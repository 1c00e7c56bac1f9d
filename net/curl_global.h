// curl_global.h: owner of libcurl's process-wide set-up.
#pragma once

namespace varnik {

// Create one in main before any thread starts and keep it until every transfer has ended;
// libcurl's global init and cleanup are not safe to run beside other threads.
class CurlGlobal {
 public:
  CurlGlobal();
  ~CurlGlobal();
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;

  bool ok() const { return m_ok; }

 private:
  bool m_ok = false;
};

}  // namespace varnik
