#pragma once
// Helpers shared by the graphics tests: synthetic PNGs made with our own
// encoder, DIB pixel read-back, the asset list.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/gdiplus_wrappers.h"

namespace corvelle::test {

using Bytes = std::vector<unsigned char>;

// A width×height 32-bit ARGB image whose pixel (x, y) is pixel(x, y), as PNG.
Bytes MakePng(int width, int height, const std::function<Argb(int x, int y)>& pixel);
// A single-colour PNG.
Bytes MakeSolidPng(int width, int height, Argb colour);

// Pixel (x, y) of a 32-bit DIB section selected into dc (top-left origin), as
// 0xAARRGGBB read straight from the bits.
Argb DibPixel(HDC dc, int x, int y);
// Size of the bitmap selected into dc.
SIZE SelectedBitmapSize(HDC dc);

// Directory of the running test program, with a trailing backslash.
std::string ProgramDirectory();

}  // namespace corvelle::test
