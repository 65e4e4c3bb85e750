#pragma once
// Plain windows of one colour to look at layered windows against, and reads of
// what the screen shows after the compositor.
#include <windows.h>

#include <vector>

namespace corvelle::test {

// A visible, unskinned popup filled with one colour; destroyed by the caller.
HWND CreateSolidPopup(COLORREF colour, int x, int y, int width, int height);

// 0x00BBGGRR screen pixels of a rectangle in screen coordinates, row by row.
struct ScreenGrid {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};
ScreenGrid CaptureScreen(int x, int y, int width, int height);
COLORREF ScreenPixel(int x, int y);

int ColourDistance(COLORREF a, COLORREF b);  // largest per-channel difference

// Waits (pumping messages) until the screen pixel is within `tolerance` of
// `expected`; returns whether it got there.
bool WaitForScreenPixel(int x, int y, COLORREF expected, int tolerance, DWORD timeoutMs);

// Colour `top` drawn with `alpha` over `below`.
COLORREF BlendColour(COLORREF top, int alpha, COLORREF below);

// Top-level windows of this thread (visible or not).
int ThreadWindowCount();

}  // namespace corvelle::test
