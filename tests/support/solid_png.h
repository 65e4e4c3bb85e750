// A picture of one colour, as PNG bytes, for tests that hand pictures to the
// skin. Header-only: the support library itself does not link the graphics
// layer, the test programs that use this do.
#pragma once

#include "graphics/image.h"

namespace corvelle::test {

inline PngBytes SolidPng(int width, int height, Argb colour) {
  Bitmap bitmap;
  if (!bitmap.CreateEmpty(width, height)) return {};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, colour);
  }
  return bitmap.EncodeToBytes(kPngFormat);
}

}  // namespace corvelle::test
