// Points, parts and colour questions the tests of controls made of small
// parts (up-down arrows, toolbar buttons) ask of their pictures.
#pragma once

#include <windows.h>

#include "support/pixels.h"

namespace corvelle::test {

inline LPARAM PointAt(POINT p) { return MAKELPARAM(p.x, p.y); }
inline POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The pixels of `part` of a picture of the whole control.
inline Pixels PartOf(const Pixels& picture, const RECT& part) {
  Pixels out;
  out.width = part.right - part.left;
  out.height = part.bottom - part.top;
  for (int y = part.top; y < part.bottom; ++y) {
    for (int x = part.left; x < part.right; ++x) out.pixels.push_back(picture.At(x, y));
  }
  return out;
}

inline int CountIf(const Pixels& grid, bool (*is)(COLORREF)) {
  int n = 0;
  for (const COLORREF p : grid.pixels) n += is(p) ? 1 : 0;
  return n;
}

// Mean of blue minus red: the theme tint (0xDDCA22) raises it well above
// the green backdrop's.
inline double BlueShift(const Pixels& grid) {
  if (grid.pixels.empty()) return 0;
  double sum = 0;
  for (const COLORREF p : grid.pixels) sum += static_cast<double>(GetBValue(p)) - GetRValue(p);
  return sum / static_cast<double>(grid.pixels.size());
}

// Pixels of the glyphs' and texts' colour (0x404040).
inline bool DarkGlyph(COLORREF p) { return ChannelDistance(p, 0x404040) <= 24; }

}  // namespace corvelle::test
