// dpi.cpp: DPI calls looked up at run time, since Windows 7 lacks the per-monitor ones.
#include "win/dpi.h"

namespace varnik {
namespace {

template <typename Function>
Function userFunction(const char* name) {
  HMODULE user = GetModuleHandleW(L"user32.dll");
  if (user == nullptr) return nullptr;
  // GetProcAddress returns a generic function pointer; the cast names its real type.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user, name)));
}

}  // namespace

void enableDpiAwareness() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  if (auto setContext = userFunction<SetContext>("SetProcessDpiAwarenessContext")) {
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 is (HANDLE)-4, V1 (HANDLE)-3.
    if (setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))) return;
    if (setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3)))) return;
  }
  SetProcessDPIAware();
}

namespace {

int systemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kBaseDpi;
}

// GetDpiForMonitor lives in shcore.dll, from Windows 8.1 on.
int monitorDpi(HMONITOR monitor) {
  HMODULE shcore = LoadLibraryW(L"shcore.dll");
  if (shcore == nullptr) return systemDpi();
  // MDT_EFFECTIVE_DPI is 0.
  using GetDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  auto getDpi =
      reinterpret_cast<GetDpi>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
  UINT x = 0;
  UINT y = 0;
  const bool known = getDpi != nullptr && SUCCEEDED(getDpi(monitor, 0, &x, &y)) && x > 0;
  FreeLibrary(shcore);
  return known ? static_cast<int>(x) : systemDpi();
}

}  // namespace

MonitorArea monitorForNewWindow() {
  POINT pointer{};
  GetCursorPos(&pointer);
  HMONITOR monitor = MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  MonitorArea area;
  if (monitor != nullptr && GetMonitorInfoW(monitor, &info) != FALSE) {
    area.work = info.rcWork;
    area.dpi = monitorDpi(monitor);
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area.work, 0);
    area.dpi = systemDpi();
  }
  return area;
}

int windowDpi(HWND window) {
  using GetDpi = UINT(WINAPI*)(HWND);
  if (auto getDpi = userFunction<GetDpi>("GetDpiForWindow")) {
    const UINT dpi = getDpi(window);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  return systemDpi();
}

}  // namespace varnik
