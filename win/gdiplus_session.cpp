// gdiplus_session.cpp: GdiplusStartup and GdiplusShutdown around the session's life.
#include "win/gdiplus_session.h"

#include <gdiplus.h>

namespace varnik::win {

GdiplusSession::GdiplusSession() {
  Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) m_token = token;
}

GdiplusSession::~GdiplusSession() {
  if (m_token != 0) Gdiplus::GdiplusShutdown(m_token);
}

}  // namespace varnik::win
