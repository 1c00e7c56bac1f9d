// images.h: the program's built-in PNG images as GDI+ bitmaps, and PNG files in and out.
#pragma once

#include <windows.h>

#include <gdiplus.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "look/shell_image.h"
#include "win/scene_painter.h"

namespace varnik::win {

// The image's PNG bytes as built into the program (RCDATA resources of the module that links
// varnik_win_paint); scale 2 gives the image at twice the size. Empty if the build lost them.
std::span<const std::byte> shellImageBytes(ShellImage image, int scale = 1);

// The built-in image for a screen of this many device pixels per layout pixel: the @2x one
// from a ratio of 1.5 up. The bitmap keeps the PNG's true alpha; null if it cannot be read.
std::unique_ptr<Gdiplus::Bitmap> shellImage(ShellImage image, double ratio = 1.0);

// Image bytes (PNG, or anything GDI+ reads) decoded into a 32-bit premultiplied-alpha bitmap
// that owns its pixels (the bytes may go away). Null if they cannot be read.
std::unique_ptr<Gdiplus::Bitmap> decodeImage(std::span<const std::byte> bytes);

// Writes the bitmap, or the surface's pixels (opaque), as a PNG file (a path as the system
// takes it: no std::filesystem, whose code would grow every program). False on failure.
bool savePng(Gdiplus::Bitmap& bitmap, const std::wstring& file);
bool savePng(const Surface& surface, const std::wstring& file);

}  // namespace varnik::win
