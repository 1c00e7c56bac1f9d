// gdi_handle.h: ownership of GDI objects (fonts, brushes, bitmaps, regions), and the look's
// colours as GDI takes them.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "core/colour.h"

namespace varnik {

struct GdiObjectDeleter {
  void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};

// Deletes the object when it goes.
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

inline COLORREF colorRef(Colour colour) {
  return RGB(redOf(colour), greenOf(colour), blueOf(colour));
}

}  // namespace varnik
