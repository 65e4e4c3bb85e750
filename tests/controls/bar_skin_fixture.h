// Trackbars and progress bars on a skinned window, and the pixel questions
// their tests ask: where the theme-coloured filled part is, and where the
// picture differs from another.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "control_skin_fixture.h"

namespace corvelle::test {

class BarSkinTest : public ControlSkinTest {
 protected:
  void SetUp() override {
    ControlSkinTest::SetUp();
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    ParkPointer();
  }
  void TearDown() override {
    ParkPointer();
    ControlSkinTest::TearDown();
  }
  // The pointer stays off the test windows: a stray move would start a hover.
  static void ParkPointer() { SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1); }
};

// The filled part's colour (theme 0xDDCA22 over the grey channel or the
// panel): clearly more blue than red. The green backdrop, the panel, the grey
// channel and the white thumb are not.
inline bool ThemeLike(COLORREF pixel) { return GetBValue(pixel) - GetRValue(pixel) > 60; }

// The near-white core of the thumb; nothing else in these pictures is that light.
inline bool ThumbCore(COLORREF pixel) {
  return GetRValue(pixel) >= 235 && GetGValue(pixel) >= 235 && GetBValue(pixel) >= 235;
}

// Centre of the pixels that satisfy `is` (-1, -1 when there are none).
template <class Predicate>
POINT CentreOf(const Pixels& grid, Predicate is) {
  long long sx = 0, sy = 0, n = 0;
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      if (!is(grid.At(x, y))) continue;
      sx += x;
      sy += y;
      ++n;
    }
  }
  if (n == 0) return POINT{-1, -1};
  return POINT{static_cast<LONG>((sx + n / 2) / n), static_cast<LONG>((sy + n / 2) / n)};
}

// First and last column (or row, `alongRows`) holding a pixel that satisfies
// `is`; {-1, -1} when none does.
template <class Predicate>
std::pair<int, int> ExtentOf(const Pixels& grid, bool alongRows, Predicate is) {
  int first = -1, last = -1;
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      if (!is(grid.At(x, y))) continue;
      const int at = alongRows ? y : x;
      if (first < 0 || at < first) first = at;
      if (at > last) last = at;
    }
  }
  return {first, last};
}

}  // namespace corvelle::test
