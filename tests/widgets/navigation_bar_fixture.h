// The navigation bar's tests share this: the program's bar (four 85-pixel
// items in a row) on a canvas of the skinned host, painted, and driven by
// mouse and timer messages sent to the canvas.
#pragma once

#include <windows.h>

#include "skinned_host.h"
#include "widgets/navigation_bar.h"

namespace corvelle::test {

// A packed client position, as mouse messages carry it (negative values too).
LPARAM At(int x, int y);
int Brightness(COLORREF colour);

class NavigationBarFixture : public SkinnedHostTest {
 protected:
  static constexpr int kItemSize = 85;

  void SetUp() override;
  // The program adds every item selected, which leaves the fourth selected;
  // a fixture that returns true has only the first selected.
  virtual bool SelectFirstOnly() const { return false; }

  void Send(UINT message, int x, int y);
  void Click(int x, int y);
  // The fade timer's ticks, as the timer would send them.
  void Tick(int times = 1);
  // Left edge of an item of the program's row.
  static int Left(int item) { return (item - 1) * (kItemSize + 5); }

  HWND canvas_ = nullptr;
  NavigationBar bar_;
};

}  // namespace corvelle::test
