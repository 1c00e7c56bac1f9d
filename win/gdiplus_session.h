// gdiplus_session.h: GDI+ started for as long as the object lives.
#pragma once

#include <windows.h>

#include <cstdint>

namespace varnik::win {

// Starts GDI+ (version 1) and shuts it down again. Every GDI+ object must be gone before the
// session ends, so make it first and let it go last (e.g. a local of wWinMain).
class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  // False when GDI+ could not start: nothing may be drawn with it then.
  bool ok() const { return m_token != 0; }

 private:
  ULONG_PTR m_token = 0;
};

}  // namespace varnik::win
