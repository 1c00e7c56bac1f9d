// paint_images_test.cpp: the built-in PNGs as GDI+ bitmaps, and PNG files written and read back.
#include "win/images.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "look/layout.h"
#include "win/gdiplus_session.h"

namespace varnik::win {
namespace {

class PaintImages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { session = std::make_unique<GdiplusSession>(); }
  static void TearDownTestSuite() { session.reset(); }
  void SetUp() override { ASSERT_TRUE(session->ok()); }

  static inline std::unique_ptr<GdiplusSession> session;
};

struct Counts {
  int clear = 0;   // alpha 0
  int opaque = 0;  // alpha 255
  int inColour = 0;
};

Counts countPixels(Gdiplus::Bitmap& bitmap, Colour colour) {
  Counts counts;
  for (UINT y = 0; y < bitmap.GetHeight(); ++y) {
    for (UINT x = 0; x < bitmap.GetWidth(); ++x) {
      Gdiplus::Color c;
      bitmap.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c);
      counts.clear += c.GetA() == 0 ? 1 : 0;
      counts.opaque += c.GetA() == 255 ? 1 : 0;
      counts.inColour += c.GetA() == 255 && rgb(c.GetR(), c.GetG(), c.GetB()) == colour ? 1 : 0;
    }
  }
  return counts;
}

// Each glyph is drawn in its state's colour over full transparency, at both scales.
TEST_F(PaintImages, GlyphsKeepTheirAlphaAndColourAtBothScales) {
  const struct {
    ShellImage image;
    Colour colour;
  } glyphs[] = {
      {ShellImage::Menu, kWhite},     {ShellImage::MenuHover, kGlyphHover},
      {ShellImage::Minimise, kWhite}, {ShellImage::MinimiseHover, kGlyphHover},
      {ShellImage::Close, kWhite},    {ShellImage::CloseHover, kGlyphHover},
  };
  for (const auto& glyph : glyphs) {
    for (const double ratio : {1.0, 2.0}) {
      const std::unique_ptr<Gdiplus::Bitmap> bitmap = shellImage(glyph.image, ratio);
      ASSERT_TRUE(bitmap) << static_cast<int>(glyph.image) << " at " << ratio;
      const UINT side = ratio == 2.0 ? 64 : 32;
      EXPECT_EQ(bitmap->GetWidth(), side);
      EXPECT_EQ(bitmap->GetHeight(), side);
      const Counts counts = countPixels(*bitmap, glyph.colour);
      const int area = static_cast<int>(side * side);
      EXPECT_GT(counts.clear, area / 2) << static_cast<int>(glyph.image);
      EXPECT_GT(counts.inColour, area / 40) << static_cast<int>(glyph.image);
      // Only the glyph's own colour is opaque.
      EXPECT_EQ(counts.inColour, counts.opaque) << static_cast<int>(glyph.image);
    }
  }
}

TEST_F(PaintImages, AppIconIsBuiltInAtBothScales) {
  for (const auto& [ratio, side] : {std::pair{1.0, 32u}, {1.25, 32u}, {1.5, 64u}, {2.0, 64u}}) {
    const std::unique_ptr<Gdiplus::Bitmap> icon = shellImage(ShellImage::AppIcon, ratio);
    ASSERT_TRUE(icon) << ratio;
    EXPECT_EQ(icon->GetWidth(), side) << ratio;
    EXPECT_GT(countPixels(*icon, 0).opaque, 0) << ratio;
  }
}

TEST_F(PaintImages, UnreadableBytesGiveNoBitmap) {
  const std::byte junk[] = {std::byte{0x89}, std::byte{'P'}, std::byte{'N'}, std::byte{'G'},
                            std::byte{1},    std::byte{2},   std::byte{3}};
  EXPECT_EQ(decodeImage(junk), nullptr);
  EXPECT_EQ(decodeImage({}), nullptr);
}

// A surface written as PNG reads back pixel for pixel, so screenshots show what was painted.
TEST_F(PaintImages, SurfaceSavedAsPngReadsBackExactly) {
  Surface surface(40, 30);
  ASSERT_TRUE(surface.valid());
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      surface.bits()[y * 40 + x] = 0xFF000000u | static_cast<std::uint32_t>(x * 6) << 16 |
                                   static_cast<std::uint32_t>(y * 8) << 8 | 0x5Au;
    }
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / L"varnik_paint_images_\u6570\u72EC.png";
  ASSERT_TRUE(savePng(surface, file.wstring()));
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> chars{std::istreambuf_iterator<char>(in), {}};
  in.close();
  std::filesystem::remove(file);
  const auto* data = reinterpret_cast<const std::byte*>(chars.data());
  const std::unique_ptr<Gdiplus::Bitmap> back = decodeImage({data, chars.size()});
  ASSERT_TRUE(back);
  ASSERT_EQ(back->GetWidth(), 40u);
  ASSERT_EQ(back->GetHeight(), 30u);
  int differing = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      Gdiplus::Color c;
      back->GetPixel(x, y, &c);
      const bool same =
          c.GetA() == 255 && c.GetR() == x * 6 && c.GetG() == y * 8 && c.GetB() == 0x5A;
      differing += same ? 0 : 1;
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace varnik::win
