// A solid colour blended into a DIB's pixels: the arithmetic per channel, the
// rectangle clipped to the bitmap, and surfaces it cannot use.
#include "graphics/dib_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"

namespace corvelle::test {
namespace {

// A bottom-up 32-bit DIB (as every memory surface) whose pixels start as `start`.
struct Dib {
  Dib(int width, int height, std::uint32_t start) : width(width), height(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* raw = nullptr;
    bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &raw, nullptr, 0));
    bits = static_cast<std::uint32_t*>(raw);
    dc.reset(CreateCompatibleDC(nullptr));
    select.emplace(dc.get(), bitmap.get());
    for (int i = 0; i < width * height; ++i) bits[i] = start;
  }
  // Pixel (x, y) counted from the top, as memory bytes 0x00RRGGBB.
  std::uint32_t At(int x, int y) const { return bits[(height - 1 - y) * width + x]; }

  int width, height;
  UniqueBitmap bitmap;
  UniqueMemoryDc dc;
  std::optional<SelectObjectScope> select;
  std::uint32_t* bits = nullptr;
};

TEST(BlendSolidIntoDib, EveryChannelMixesByAlphaTruncatedInsideTheClippedRectangleOnly) {
  struct Case {
    const char* name;
    RECT rect;
    COLORREF colour;
    unsigned alpha;
    std::uint32_t blended;  // (colour * alpha + start * (255 - alpha)) / 255 per channel, worked out by hand
  };
  constexpr std::uint32_t kStart = 0xFF7F10E0;  // the fourth byte set: the blend clears it
  // Red 127, green 16, blue 224 under, e.g. red (255 * 100 + 127 * 155) / 255 = 177.2 = 0xB1;
  // "nearly opaque" blue (3 * 254 + 224) / 255 = 3.87 is truncated to 3.
  for (const Case& c : {Case{"inside", RECT{2, 1, 7, 4}, RGB(255, 0, 128), 100, 0x00B109BA},
                        Case{"nearly opaque", RECT{0, 3, 9, 6}, RGB(1, 2, 3), 254, 0x00010203},
                        Case{"beyond the edges", RECT{-5, -5, 50, 50}, RGB(90, 200, 255), 1, 0x007E10E0},
                        Case{"opaque", RECT{0, 0, 3, 3}, RGB(10, 20, 30), 255, 0x000A141E}}) {
    Dib dib(9, 6, kStart);
    ASSERT_TRUE(BlendSolidIntoDib(dib.dc.get(), c.rect, c.colour, c.alpha)) << c.name;
    for (int y = 0; y < dib.height; ++y) {
      for (int x = 0; x < dib.width; ++x) {
        const bool inside = x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom;
        ASSERT_EQ(inside ? c.blended : kStart, dib.At(x, y)) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(BlendSolidIntoDib, NothingChangesForAlphaZeroAnEmptyRectangleOrSurfacesWithoutA32BitDib) {
  Dib dib(4, 4, 0x00123456);
  EXPECT_TRUE(BlendSolidIntoDib(dib.dc.get(), RECT{0, 0, 4, 4}, RGB(255, 255, 255), 0));
  EXPECT_TRUE(BlendSolidIntoDib(dib.dc.get(), RECT{3, 3, 1, 1}, RGB(255, 255, 255), 200));
  EXPECT_TRUE(BlendSolidIntoDib(dib.dc.get(), RECT{10, 10, 20, 20}, RGB(255, 255, 255), 200));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(0x00123456u, dib.bits[i]);

  EXPECT_FALSE(BlendSolidIntoDib(nullptr, RECT{0, 0, 4, 4}, 0, 100));
  UniqueMemoryDc plain(CreateCompatibleDC(nullptr));  // the 1x1 monochrome stock bitmap
  EXPECT_FALSE(BlendSolidIntoDib(plain.get(), RECT{0, 0, 1, 1}, 0, 100));
  UniqueBitmap compatible(CreateBitmap(4, 4, 1, 32, nullptr));  // device-dependent: no pixel memory of ours
  SelectObjectScope select(plain.get(), compatible.get());
  EXPECT_FALSE(BlendSolidIntoDib(plain.get(), RECT{0, 0, 4, 4}, 0, 100));
}

}  // namespace
}  // namespace corvelle::test
