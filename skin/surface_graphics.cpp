#include "skin/surface_graphics.h"

#include <gdiplus.h>

namespace corvelle {

namespace {

// The pixel memory of the 32-bit DIB section selected into `dc`, as a
// top-down scan0 and stride; null when it has none.
BYTE* DibScan0(HDC dc, int* width, int* height, int* stride) {
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  DIBSECTION dib{};
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib) return nullptr;
  if (dib.dsBm.bmBits == nullptr || dib.dsBm.bmBitsPixel != 32 || dib.dsBmih.biCompression != BI_RGB) {
    return nullptr;
  }
  *width = dib.dsBm.bmWidth;
  *height = dib.dsBm.bmHeight;
  const int rowBytes = dib.dsBm.bmWidthBytes;
  auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
  if (dib.dsBmih.biHeight > 0) {  // bottom-up: the first row is last in memory
    *stride = -rowBytes;
    return bits + static_cast<size_t>(*height - 1) * static_cast<size_t>(rowBytes);
  }
  *stride = rowBytes;
  return bits;
}

}  // namespace

SurfaceGraphics::SurfaceGraphics(HDC dc) {
  int width = 0;
  int height = 0;
  int stride = 0;
  BYTE* scan0 = dc != nullptr ? DibScan0(dc, &width, &height, &stride) : nullptr;
  if (scan0 != nullptr && width > 0 && height > 0) {
    GdiFlush();
    Gdiplus::GpBitmap* native = nullptr;
    if (RecordStatus(Gdiplus::DllExports::GdipCreateBitmapFromScan0(width, height, stride, PixelFormat32bppRGB, scan0,
                                                                    &native))) {
      pixels_.Adopt(native);
      if (graphics_.CreateFromImage(pixels_)) return;
    }
  }
  graphics_.CreateFromHdc(dc);
}

void SurfaceGraphics::Sync() {
  graphics_.Flush(1);
  GdiFlush();
}

}  // namespace corvelle
