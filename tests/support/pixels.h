// Pixels read back from the screen or a memory surface, and colour arithmetic
// for comparing them.
#pragma once

#include <windows.h>

#include <vector>

namespace corvelle::test {

// 0x00BBGGRR pixels of a rectangle, row by row.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;

  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// The rectangle of `source` (a memory surface or a window DC).
Pixels CaptureDc(HDC source, int x, int y, int width, int height);
// A window's client area as shown on the screen.
Pixels CaptureClient(HWND window);
// Largest per-channel difference.
int ChannelDistance(COLORREF a, COLORREF b);
// `over` drawn with alpha over `under`, rounded.
COLORREF Blend(COLORREF under, COLORREF over, int alpha);

}  // namespace corvelle::test
