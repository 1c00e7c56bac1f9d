// images.cpp: built-in PNGs from the module's RCDATA resources, decoding and PNG files.
#include "win/images.h"

#include <shlwapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace varnik::win {

namespace {

const wchar_t* resourceName(ShellImage image, int scale) {
  const bool large = scale == 2;
  switch (image) {
    case ShellImage::AppIcon:
      return large ? L"VARNIK_APP_ICON_PNG_2X" : L"VARNIK_APP_ICON_PNG";
    case ShellImage::Menu:
      return large ? L"VARNIK_MENU_PNG_2X" : L"VARNIK_MENU_PNG";
    case ShellImage::MenuHover:
      return large ? L"VARNIK_MENU_HOVER_PNG_2X" : L"VARNIK_MENU_HOVER_PNG";
    case ShellImage::Minimise:
      return large ? L"VARNIK_MINIMISE_PNG_2X" : L"VARNIK_MINIMISE_PNG";
    case ShellImage::MinimiseHover:
      return large ? L"VARNIK_MINIMISE_HOVER_PNG_2X" : L"VARNIK_MINIMISE_HOVER_PNG";
    case ShellImage::Close:
      return large ? L"VARNIK_CLOSE_PNG_2X" : L"VARNIK_CLOSE_PNG";
    case ShellImage::CloseHover:
      return large ? L"VARNIK_CLOSE_HOVER_PNG_2X" : L"VARNIK_CLOSE_HOVER_PNG";
  }
  return nullptr;
}

// The module this code is linked into: its resources hold the images.
HMODULE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

bool pngEncoder(CLSID& clsid) {
  UINT count = 0;
  UINT bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  std::vector<std::byte> buffer(bytes);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (encoders[i].MimeType && std::wstring_view(encoders[i].MimeType) == L"image/png") {
      clsid = encoders[i].Clsid;
      return true;
    }
  }
  return false;
}

// An IStream reference, released at the end of the scope.
struct StreamRef {
  IStream* stream = nullptr;
  ~StreamRef() {
    if (stream) stream->Release();
  }
};

}  // namespace

std::span<const std::byte> shellImageBytes(ShellImage image, int scale) {
  const HMODULE module = thisModule();
  const wchar_t* name = resourceName(image, scale);
  if (!module || !name) return {};
  HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const DWORD size = SizeofResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data || size == 0) return {};
  // Resources stay mapped for as long as the module is loaded.
  return {static_cast<const std::byte*>(data), size};
}

std::unique_ptr<Gdiplus::Bitmap> shellImage(ShellImage image, double ratio) {
  return decodeImage(shellImageBytes(image, ratio >= 1.5 ? 2 : 1));
}

std::unique_ptr<Gdiplus::Bitmap> decodeImage(std::span<const std::byte> bytes) {
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return nullptr;
  // The stream holds its own copy of the bytes.
  StreamRef stream{SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                     static_cast<UINT>(bytes.size()))};
  if (!stream.stream) return nullptr;
  Gdiplus::Bitmap source(stream.stream);
  if (source.GetLastStatus() != Gdiplus::Ok) return nullptr;
  const INT width = static_cast<INT>(source.GetWidth());
  const INT height = static_cast<INT>(source.GetHeight());
  if (width <= 0 || height <= 0) return nullptr;

  // Copy the pixels out, so the bitmap depends on neither the stream nor the bytes.
  auto copy = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  if (copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
  const Gdiplus::Rect all(0, 0, width, height);
  Gdiplus::BitmapData from{};
  if (source.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &from) !=
      Gdiplus::Ok) {
    return nullptr;
  }
  Gdiplus::BitmapData to{};
  if (copy->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &to) !=
      Gdiplus::Ok) {
    source.UnlockBits(&from);
    return nullptr;
  }
  for (INT y = 0; y < height; ++y) {
    std::memcpy(static_cast<BYTE*>(to.Scan0) + static_cast<std::ptrdiff_t>(y) * to.Stride,
                static_cast<const BYTE*>(from.Scan0) + static_cast<std::ptrdiff_t>(y) * from.Stride,
                static_cast<std::size_t>(width) * 4);
  }
  copy->UnlockBits(&to);
  source.UnlockBits(&from);
  return copy;
}

bool savePng(Gdiplus::Bitmap& bitmap, const std::wstring& file) {
  CLSID png{};
  if (!pngEncoder(png)) return false;
  return bitmap.Save(file.c_str(), &png, nullptr) == Gdiplus::Ok;
}

bool savePng(const Surface& surface, const std::wstring& file) {
  if (!surface.valid()) return false;
  Gdiplus::Bitmap bitmap(surface.width(), surface.height(), surface.width() * 4,
                         PixelFormat32bppRGB, reinterpret_cast<BYTE*>(surface.bits()));
  return savePng(bitmap, file);
}

}  // namespace varnik::win
