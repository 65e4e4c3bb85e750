// A graphics object that draws straight into the pixels of a memory surface's
// 32-bit DIB. The image library's path through a device context composes every
// call through a temporary bitmap, which makes full-window fills and outlines
// many times slower; the result in the surface is the same.
#pragma once

#include <windows.h>

#include <vector>

#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"

namespace corvelle {

class SurfaceGraphics {
 public:
  // Over the DIB selected into `dc`; over the DC itself when it holds none.
  explicit SurfaceGraphics(HDC dc);
  // Over the part `band` of the surface only, still in the surface's
  // coordinates; whatever falls outside the band is not drawn. The library's
  // cost of a path grows with the area of the path's bounds within the
  // pixels it draws on, so a full-window outline drawn band by band along
  // the edges is many times cheaper than one drawn over the whole surface.
  SurfaceGraphics(HDC dc, const RECT& band);
  SurfaceGraphics(const SurfaceGraphics&) = delete;
  SurfaceGraphics& operator=(const SurfaceGraphics&) = delete;

  Graphics& Get() { return graphics_; }
  // Call between GDI calls on the DC and drawing through the graphics object
  // (either way round), so that each sees what the other drew.
  void Sync();

 private:
  // Over the DIB's pixels inside `band`; false when it fell back to the DC.
  bool Open(HDC dc, const RECT& band);

  Bitmap pixels_;  // declared first: outlives the graphics object
  Graphics graphics_;
};

// The four bands `depth` pixels wide along the edges of a width x height
// surface, not overlapping (top and bottom full width, the sides between
// them); the whole surface when it is too small for four. Outlines drawn
// band by band touch the same pixels as drawn whole, at a fraction of the cost.
std::vector<RECT> EdgeBands(int width, int height, int depth);

// Has `draw` (called with a Graphics&) draw outlines that lie within `depth`
// pixels of the edges of `area`, band by band (EdgeBands, moved to the area),
// each band through a graphics object over that band only. An empty area is
// drawn through one graphics object over the whole surface.
template <class Draw>
void DrawAlongEdges(HDC dc, const RECT& area, int depth, Draw draw) {
  if (IsRectEmpty(&area)) {
    SurfaceGraphics whole(dc);
    draw(whole.Get());
    return;
  }
  for (RECT band : EdgeBands(area.right - area.left, area.bottom - area.top, depth)) {
    OffsetRect(&band, area.left, area.top);
    SurfaceGraphics graphics(dc, band);
    draw(graphics.Get());
  }
}

}  // namespace corvelle
