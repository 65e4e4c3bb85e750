// An item of the navigation bar changed by the program (a new picture, turned
// off or on) shows as it now is, on the screen and in every hover step after:
// the pictures of hover steps kept from before do not come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "navigation_bar_fixture.h"
#include "support/message_pump.h"
#include "widgets/navigation_bar.h"

namespace corvelle::test {
namespace {

class NavigationItemChangeTest : public NavigationBarFixture {
 protected:
  bool SelectFirstOnly() const override { return true; }

  // Item 2 fades in all the way and out again: every step's picture is kept.
  void HoverInAndOut() {
    Send(WM_MOUSEMOVE, Left(2) + 40, 40);
    Tick(9);
    Send(WM_MOUSEMOVE, Left(2) - 2, 40);  // the gap between items 1 and 2
    Tick(9);
  }
  // The item on the screen after the canvas's due paint.
  std::vector<COLORREF> Screen(int item) {
    const RECT area = bar_.GetItemRect(item);
    UpdateWindow(canvas_);
    WindowDcScope dc(canvas_);
    return CaptureDc(dc.Dc(), area.left, area.top, area.right - area.left, area.bottom - area.top).pixels;
  }
  std::vector<COLORREF> Buffer(int item) {
    const RECT area = bar_.GetItemRect(item);
    return CaptureDc(bar_.GetBackBuffer(), area.left, area.top, area.right - area.left, area.bottom - area.top).pixels;
  }
  // The item as a full repaint of the bar draws it.
  std::vector<COLORREF> Repainted(int item) {
    bar_.SetDirty(1);
    InvalidateRect(canvas_, nullptr, FALSE);
    UpdateWindow(canvas_);
    PumpUntil([this] { return bar_.IsDirty() == 0; }, 2000);
    return Screen(item);
  }
  static int Reddish(const std::vector<COLORREF>& pixels) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) {
      return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
    }));
  }
};

TEST_F(NavigationItemChangeTest, ANewPictureShowsAtOnceAndInTheHoverStepsAfter) {
  HoverInAndOut();
  const std::vector<COLORREF> before = Screen(2);
  ASSERT_EQ(0, Reddish(before));

  ASSERT_EQ(1, bar_.SetItemImage(2, SolidPicture(48, 48, 0xFFFF0000), "", ""));
  const std::vector<COLORREF> changed = Screen(2);
  EXPECT_GT(Reddish(changed), 400) << "the old picture still shows";
  EXPECT_EQ(changed, Buffer(2));
  EXPECT_EQ(Repainted(2), changed);

  // Every hover step shows the new picture.
  Send(WM_MOUSEMOVE, Left(2) + 40, 40);
  for (int step = 1; step <= 8; ++step) {
    Tick(1);
    EXPECT_GT(Reddish(Screen(2)), 400) << "step " << step;
  }
}

TEST_F(NavigationItemChangeTest, AnItemTurnedOffOrOnShowsAsAFullRepaintDrawsIt) {
  for (const int off : {1, 0}) {
    SCOPED_TRACE(off ? "turned off" : "turned on again");
    HoverInAndOut();
    const std::vector<COLORREF> before = Screen(2);
    ASSERT_EQ(1, bar_.SetDisabled(2, off));
    const std::vector<COLORREF> changed = Screen(2);
    EXPECT_NE(before, changed) << "the item looks as it did";
    EXPECT_EQ(changed, Buffer(2));
    EXPECT_EQ(Repainted(2), changed);
  }
}

}  // namespace
}  // namespace corvelle::test
