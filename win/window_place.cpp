// window_place.cpp: the opening corner of a window and the windows already open.
#include "win/window_place.h"

#include <algorithm>
#include <string>

namespace varnik {

POINT openingCorner(SIZE size, const RECT& work, int step, const std::vector<POINT>& taken) {
  POINT corner{std::max<LONG>(work.left, (work.left + work.right - size.cx) / 2),
               std::max<LONG>(work.top, (work.top + work.bottom - size.cy) / 2)};
  const auto isTaken = [&taken](POINT at) {
    return std::any_of(taken.begin(), taken.end(),
                       [at](POINT other) { return other.x == at.x && other.y == at.y; });
  };
  // Bounded: with every place along the way taken, the window opens over the last one tried.
  for (std::size_t tries = 0; tries <= taken.size() && isTaken(corner); ++tries) {
    corner.x += step;
    corner.y += step;
    if (corner.x + size.cx > work.right || corner.y + size.cy > work.bottom) {
      corner = {work.left, work.top};
    }
  }
  return corner;
}

namespace {

struct Search {
  const wchar_t* className;
  std::vector<POINT> corners;
};

BOOL CALLBACK addCorner(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  wchar_t name[64]{};
  if (IsWindowVisible(window) == FALSE || GetClassNameW(window, name, 64) == 0 ||
      std::wstring(name) != search.className) {
    return TRUE;
  }
  RECT rect{};
  if (GetWindowRect(window, &rect) != FALSE) search.corners.push_back({rect.left, rect.top});
  return TRUE;
}

}  // namespace

std::vector<POINT> windowCorners(const wchar_t* className) {
  Search search{className, {}};
  EnumWindows(addCorner, reinterpret_cast<LPARAM>(&search));
  return search.corners;
}

}  // namespace varnik
