#pragma once
// Plain windows of one colour to look at layered windows against, and reads of
// what the screen shows after the compositor.
#include <windows.h>

#include <vector>

#include "support/pixels.h"

namespace corvelle::test {

// A visible, unskinned popup filled with one colour; destroyed by the caller.
HWND CreateSolidPopup(COLORREF colour, int x, int y, int width, int height);

// Screen pixels of a rectangle in screen coordinates, row by row.
using ScreenGrid = Pixels;
ScreenGrid CaptureScreen(int x, int y, int width, int height);
COLORREF ScreenPixel(int x, int y);

inline int ColourDistance(COLORREF a, COLORREF b) { return ChannelDistance(a, b); }

// Waits (pumping messages) until the screen pixel is within `tolerance` of
// `expected`; returns whether it got there.
bool WaitForScreenPixel(int x, int y, COLORREF expected, int tolerance, DWORD timeoutMs);

// Colour `top` drawn with `alpha` over `below`.
inline COLORREF BlendColour(COLORREF top, int alpha, COLORREF below) { return Blend(below, top, alpha); }

// Top-level windows of this thread (visible or not).
int ThreadWindowCount();

}  // namespace corvelle::test
