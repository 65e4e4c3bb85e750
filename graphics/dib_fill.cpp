/*
 * Finds the pixel memory behind a DC's bitmap and blends a solid colour straight into it. The
 * blend gets the top row and a signed stride from the finder, so its loop steps through rows
 * without caring about their order in memory. Results come from tables worked out once per fill,
 * which leaves three lookups per pixel.
 */
#include "graphics/dib_fill.h"

#include <cstddef>
#include <cstdint>

namespace corvelle {

BYTE* DibScan0(HDC dc, int* width, int* height, int* stride) {
  if (dc == nullptr) return nullptr;
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  DIBSECTION dib{};
  // A plain device bitmap fills only a BITMAP, so the returned size falls short of a DIBSECTION
  // and it is refused here.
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
    // With 10 rows of 40 bytes the top row starts at byte 360 and the stride is -40.
    return bits + static_cast<std::size_t>(*height - 1) * static_cast<std::size_t>(rowBytes);
  }
  *stride = rowBytes;
  return bits;
}

bool BlendSolidIntoDib(HDC dc, const RECT& rect, COLORREF colour, unsigned alpha) {
  int width = 0;
  int height = 0;
  int stride = 0;
  BYTE* scan0 = DibScan0(dc, &width, &height, &stride);
  if (scan0 == nullptr) return false;
  alpha &= 0xFF;
  RECT part{};
  const RECT whole{0, 0, width, height};
  if (alpha == 0 || !IntersectRect(&part, &rect, &whole)) return true;

  // One table per channel: the result for every value underneath.
  const unsigned source[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  BYTE blended[3][256];
  for (int channel = 0; channel < 3; ++channel) {
    for (unsigned under = 0; under < 256; ++under) {
      // Colour 200 at alpha 128 over 100 gives (25600 + 12700) / 255 = 150.
      blended[channel][under] = static_cast<BYTE>((source[channel] * alpha + under * (255 - alpha)) / 255);
    }
  }
  GdiFlush();  // the GDI's own drawing on the surface comes first
  for (LONG y = part.top; y < part.bottom; ++y) {
    auto* pixel = reinterpret_cast<std::uint32_t*>(scan0 + static_cast<std::ptrdiff_t>(y) * stride) + part.left;
    for (LONG x = part.left; x < part.right; ++x, ++pixel) {
      const std::uint32_t under = *pixel;
      *pixel = static_cast<std::uint32_t>(blended[0][under & 0xFF]) |
               (static_cast<std::uint32_t>(blended[1][(under >> 8) & 0xFF]) << 8) |
               (static_cast<std::uint32_t>(blended[2][(under >> 16) & 0xFF]) << 16);
    }
  }
  return true;
}

}  // namespace corvelle
