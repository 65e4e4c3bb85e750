#pragma once
// Solid colour blended straight into the pixels of a 32-bit DIB section. The
// image library blends a translucent fill pixel by pixel through calls that
// cost far more than the arithmetic; for large areas this is many times faster
// and gives the same bytes.
#include <windows.h>

namespace corvelle {

// The pixel memory of the 32-bit uncompressed DIB section selected into `dc`
// as its top row and stride; null when the DC holds no such bitmap. The DIB is
// taken as bottom-up, as every surface made here is: the system reports a
// top-down DIB section with the same positive height, so one would be seen
// upside down (still within its memory).
BYTE* DibScan0(HDC dc, int* width, int* height, int* stride);

// Blends `colour` at `alpha` (0-255) over `rect` of the DIB selected into
// `dc`, clipped to the bitmap: each channel becomes
// (colour * alpha + under * (255 - alpha)) / 255, truncated, as the image
// library computes a solid fill of a 32-bit RGB surface; the fourth byte
// becomes 0 as there. False, with nothing drawn, when `dc` holds no 32-bit DIB.
bool BlendSolidIntoDib(HDC dc, const RECT& rect, COLORREF colour, unsigned alpha);

}  // namespace corvelle
