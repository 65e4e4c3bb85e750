#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>

#include "graphics/glow_text.h"
#include "frame_paint_fixture.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "skin/surface_graphics.h"

namespace corvelle::test {
namespace {

struct GlowCall {
  const char* text;
  COLORREF glow;
  float size;
  int width;
  int vAlign;
};

// One glowing text over a plain dark surface, with or without a halo cache.
PixelGrid DrawOnce(const GlowCall& call, GlowHaloCache* cache) {
  MemorySurface surface(200, 40);
  RECT all{0, 0, 200, 40};
  UniqueBrush dark(CreateSolidBrush(0x402010));
  FillRect(surface.Dc(), &all, dark.get());
  {
    SurfaceGraphics graphics(surface.Dc());
    GlowTextOptions options;
    options.size = call.size;
    options.vAlign = call.vAlign;
    options.haloCache = cache;
    DrawGlowText(graphics.Get(), call.text, RectF{4, 4, static_cast<float>(call.width), 28}, 0xFFFFFF, call.glow,
                 options);
  }
  return CaptureDc(surface.Dc(), 0, 0, 200, 40);
}

TEST(GlowHaloCacheTest, CachedHalosGiveThePicturesOfFreshOnes) {
  SkinStartup();
  const GlowCall calls[] = {
      {"欢迎使用", 0xFF8800, 15, 150, 1}, {"欢迎使用", 0xFF8800, 15, 150, 1}, {"技术支持", 0xFF8800, 15, 150, 1},
      {"技术支持", 0x0000FF, 15, 150, 1}, {"技术支持", 0x0000FF, 13, 150, 1}, {"技术支持", 0x0000FF, 13, 90, 1},
      {"技术支持", 0x0000FF, 13, 90, 0},  {"欢迎使用", 0xFF8800, 15, 150, 1},
  };
  GlowHaloCache cache;
  PixelGrid previous;
  for (size_t i = 0; i < std::size(calls); ++i) {
    const GlowCall& call = calls[i];
    const PixelGrid cached = DrawOnce(call, &cache);
    const PixelGrid fresh = DrawOnce(call, nullptr);
    EXPECT_TRUE(cached.pixels == fresh.pixels) << "call " << i;
    // From the third call on, each call changes something, and the change
    // shows in the picture: a stale halo would show too.
    if (i >= 2) {
      EXPECT_FALSE(fresh.pixels == previous.pixels) << "call " << i;
    }
    previous = fresh;
  }
}

}  // namespace
}  // namespace corvelle::test
