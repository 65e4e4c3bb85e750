/*
 * Opens a GDI+ graphics object straight over a DC's DIB pixels, or over the DC when that fails.
 * Both constructors go through Open, which wraps the wanted part without copying it and shifts the
 * origin so that callers keep surface coordinates.
 */
#include "skin/surface_graphics.h"

#include <gdiplus.h>

#include <climits>
#include <cstddef>

#include "graphics/dib_fill.h"

namespace corvelle {

SurfaceGraphics::SurfaceGraphics(HDC dc) { Open(dc, RECT{0, 0, INT_MAX, INT_MAX}); }

SurfaceGraphics::SurfaceGraphics(HDC dc, const RECT& band) {
  // On the DC a clip has to do what the bitmap's bounds do otherwise.
  if (!Open(dc, band)) {
    graphics_.SetClip(RectF{static_cast<float>(band.left), static_cast<float>(band.top),
                            static_cast<float>(band.right - band.left), static_cast<float>(band.bottom - band.top)});
  }
}

bool SurfaceGraphics::Open(HDC dc, const RECT& band) {
  int width = 0;
  int height = 0;
  int stride = 0;
  BYTE* scan0 = dc != nullptr ? DibScan0(dc, &width, &height, &stride) : nullptr;
  if (scan0 != nullptr) {
    RECT part{};
    const RECT whole{0, 0, width, height};
    if (IntersectRect(&part, &band, &whole)) {
      // Batched GDI calls must land in the pixels before GDI+ draws there.
      GdiFlush();
      // The surface's full stride is kept: left 10, top 5 and stride 400 start 2040 bytes in.
      BYTE* first = scan0 + static_cast<ptrdiff_t>(part.top) * stride + static_cast<ptrdiff_t>(part.left) * 4;
      Gdiplus::GpBitmap* native = nullptr;
      if (RecordStatus(Gdiplus::DllExports::GdipCreateBitmapFromScan0(part.right - part.left, part.bottom - part.top,
                                                                      stride, PixelFormat32bppRGB, first, &native))) {
        pixels_.Adopt(native);
        if (graphics_.CreateFromImage(pixels_)) {
          if (part.left != 0 || part.top != 0) {
            graphics_.TranslateTransform(static_cast<float>(-part.left), static_cast<float>(-part.top));
          }
          return true;
        }
      }
    }
  }
  graphics_.CreateFromHdc(dc);
  return false;
}

std::vector<RECT> EdgeBands(int width, int height, int depth) {
  // Opposite bands would meet or overlap at this size.
  if (width <= 2 * depth || height <= 2 * depth) return {RECT{0, 0, width, height}};
  return {RECT{0, 0, width, depth}, RECT{0, height - depth, width, height}, RECT{0, depth, depth, height - depth},
          RECT{width - depth, depth, width, height - depth}};
}

void SurfaceGraphics::Sync() {
  graphics_.Flush(1);
  GdiFlush();
}

}  // namespace corvelle
