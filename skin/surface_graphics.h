// A graphics object that draws straight into the pixels of a memory surface's
// 32-bit DIB. The image library's path through a device context composes every
// call through a temporary bitmap, which makes full-window fills and outlines
// many times slower; the result in the surface is the same.
#pragma once

#include <windows.h>

#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"

namespace corvelle {

class SurfaceGraphics {
 public:
  // Over the DIB selected into `dc`; over the DC itself when it holds none.
  explicit SurfaceGraphics(HDC dc);
  SurfaceGraphics(const SurfaceGraphics&) = delete;
  SurfaceGraphics& operator=(const SurfaceGraphics&) = delete;

  Graphics& Get() { return graphics_; }
  // Call between GDI calls on the DC and drawing through the graphics object
  // (either way round), so that each sees what the other drew.
  void Sync();

 private:
  Bitmap pixels_;  // declared first: outlives the graphics object
  Graphics graphics_;
};

}  // namespace corvelle
