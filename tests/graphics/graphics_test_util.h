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

// One frame of a GIF: a palette index per pixel (row by row) and how long
// it stays, in 1/100 s.
struct GifFrame {
  std::vector<unsigned char> indexes;
  int delay = 0;
};
// An animated GIF written byte by byte (not through the image library): a
// global colour table of up to four RGB colours (0x00RRGGBB), the frames in
// order, looping without end when `loop`.
Bytes MakeGif(int width, int height, const std::vector<Argb>& colours, const std::vector<GifFrame>& frames,
              bool loop = true);

// Pixel (x, y) of a 32-bit DIB section selected into dc (top-left origin), as
// 0xAARRGGBB read straight from the bits.
Argb DibPixel(HDC dc, int x, int y);
// Size of the bitmap selected into dc.
SIZE SelectedBitmapSize(HDC dc);

// The first installed family of a few common ones (Wine ships Tahoma); ""
// when none is.
std::string InstalledFamily();

// Directory of the running test program, with a trailing backslash.
std::string ProgramDirectory();

}  // namespace corvelle::test
