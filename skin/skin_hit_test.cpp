#include "skin/skin_hit_test.h"

namespace corvelle {

namespace {

constexpr int kCorner = 10;

// Resize cursors by number (IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS).
constexpr int kCursorNwse = 32642;
constexpr int kCursorNesw = 32643;
constexpr int kCursorWe = 32644;
constexpr int kCursorNs = 32645;

}  // namespace

int HitTestCaptionButton(const SkinnedWindow& record, int x, int y) { return record.Caption().ButtonAt(x, y); }

// Corners are 10-pixel squares whatever the border: with border 3 in a 200 x 100 area, (2, 50) is
// zone 1, while (8, 8) is zone 5.
ResizeZone FindResizeZone(int x, int y, int width, int height, int border) {
  const int w = width;
  const int h = height;
  if (x <= border && y > kCorner && y < h - kCorner) return {1, kCursorWe, SC_SIZE + 1};
  if (x >= w - border && y > kCorner && y < h - kCorner) return {2, kCursorWe, SC_SIZE + 2};
  if (y <= border && x > kCorner && x < w - kCorner) return {3, kCursorNs, SC_SIZE + 3};
  // The command offset follows the system's sizing codes, not the zone number, so zone 4 sends
  // SC_SIZE + 6.
  if (y >= h - border && x > kCorner && x < w - kCorner) return {4, kCursorNs, SC_SIZE + 6};
  if (x <= kCorner && y <= kCorner) return {5, kCursorNwse, SC_SIZE + 4};
  if (x >= w - kCorner && y <= kCorner) return {6, kCursorNesw, SC_SIZE + 5};
  if (x <= kCorner && y >= h - kCorner) return {7, kCursorNesw, SC_SIZE + 7};
  if (x >= w - kCorner && y >= h - kCorner) return {8, kCursorNwse, SC_SIZE + 8};
  return {};
}

}  // namespace corvelle
