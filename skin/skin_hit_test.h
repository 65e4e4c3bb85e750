// Where a point of a skinned window's client area falls: caption buttons,
// status items and the resize band along the edges.
#pragma once

#include <windows.h>

#include "skin/skin_state.h"

namespace corvelle {

// 1-based caption button whose open rectangle holds the point, 0 = none. The
// point must first lie in the caption strip (left, top and bottom edges).
int HitTestCaptionButton(const SkinnedWindow& record, int x, int y);

// One resize zone: the cursor shown over it and the size command it starts.
struct ResizeZone {
  int zone = 0;      // 0 none; 1 left, 2 right, 3 top, 4 bottom, 5-8 corners
  int cursorId = 0;  // IDC_SIZE* resource number
  WPARAM command = 0;
};

// The first zone (edges before corners) that holds the point of a client area
// of width x height with the given border width.
ResizeZone FindResizeZone(int x, int y, int width, int height, int border);

// Signed client coordinates packed in a mouse message's lParam.
inline int PointX(LPARAM lp) { return static_cast<short>(LOWORD(lp)); }
inline int PointY(LPARAM lp) { return static_cast<short>(HIWORD(lp)); }

}  // namespace corvelle
