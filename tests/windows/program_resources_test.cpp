// The icon, version and manifest varnik_windows_program() gives a program, as Windows reads
// them from the running program itself: this test is built with them.
// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// The program's own icon at `pixels`, drawn over magenta; the pixels as 0x00RRGGBB.
std::vector<std::uint32_t> drawnIcon(int pixels) {
  HICON icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, pixels, pixels, 0));
  if (icon == nullptr) return {};
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels, -pixels, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const auto count = static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels);
  auto* data = static_cast<std::uint32_t*>(bits);
  std::fill(data, data + count, 0x00ff00ffu);
  const bool drawn = DrawIconEx(dc, 0, 0, icon, pixels, pixels, 0, nullptr, DI_NORMAL) != FALSE;
  GdiFlush();
  std::vector<std::uint32_t> out;
  if (drawn) {
    for (std::size_t i = 0; i < count; ++i) out.push_back(data[i] & 0x00ffffffu);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DestroyIcon(icon);
  return out;
}

TEST(ProgramResources, TheIconDrawsAtEverySizeWithItsTransparentCorners) {
  for (int pixels : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(pixels);
    const std::vector<std::uint32_t> image = drawnIcon(pixels);
    ASSERT_EQ(image.size(), static_cast<std::size_t>(pixels * pixels));
    const auto at = [&](int x, int y) { return image[static_cast<std::size_t>(y * pixels + x)]; };
    // The rounded tile leaves the corner to what lies below; its lower left is plain white.
    EXPECT_EQ(at(0, 0), 0xff00ffu);
    EXPECT_EQ(at(pixels - 1, pixels - 1), 0xff00ffu);
    EXPECT_EQ(at(pixels * 7 / 32, pixels * 27 / 32), 0xffffffu);
  }
}

std::wstring versionString(const std::vector<char>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return {};
  return static_cast<const wchar_t*>(value);
}

TEST(ProgramResources, TheVersionResourceNamesTheProgramAndItsVersion) {
  wchar_t path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));
  EXPECT_EQ(versionString(block, L"ProductVersion"), VARNIK_VERSION_TEXT);
  EXPECT_EQ(versionString(block, L"FileVersion"), VARNIK_VERSION_TEXT);
  EXPECT_EQ(versionString(block, L"ProductName"), L"Varnik");
  EXPECT_EQ(versionString(block, L"FileDescription"), L"Varnik resources test");
  EXPECT_EQ(versionString(block, L"OriginalFilename"), L"windows_program_resources_test.exe");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  const std::wstring text = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                            std::to_wstring(LOWORD(fixed->dwFileVersionMS));
  EXPECT_TRUE(std::wstring(VARNIK_VERSION_TEXT).starts_with(text)) << text;
}

// The manifest asks for common controls 6: the loader gives the program the comctl32 of that
// side-by-side assembly (in WinSxS) instead of the version 5 one in the system folder.
TEST(ProgramResources, TheManifestBringsCommonControlsSix) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&controls));
  HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(comctl, nullptr);
  wchar_t path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(comctl, path, MAX_PATH), 0u);
  std::wstring file(path);
  std::transform(file.begin(), file.end(), file.begin(), towlower);
  EXPECT_NE(file.find(L"\\winsxs\\"), std::wstring::npos) << file;
  EXPECT_NE(file.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."), std::wstring::npos)
      << file;
}

}  // namespace
