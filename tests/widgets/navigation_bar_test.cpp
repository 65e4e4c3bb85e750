// The navigation bar on a canvas of a skinned window: item rectangles, hit
// tests on edges and gaps, hover fades step by step, clicks and selection
// through real mouse messages, and what each redraw puts on the screen.
#include "widgets/navigation_bar.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "skin/control_dispatch.h"
#include "navigation_bar_fixture.h"
#include "support/gdi_object_probe.h"
#include "support/message_pump.h"
#include "widgets/widget_hooks.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

constexpr COLORREF kMagenta = 0xFF00FF;

class NavigationBarTest : public NavigationBarFixture {
 protected:
  void SetUp() override {
    NavigationBarFixture::SetUp();
    bar_.SetClickCallback([this](std::int32_t item) { clicks_.push_back(item); });
  }

  COLORREF BufferPixel(int x, int y) { return CaptureDc(bar_.GetBackBuffer(), x, y, 1, 1).At(0, 0); }
  // The screen after the canvas's due paint: a change asks for one, which
  // the message loop would run next.
  COLORREF ScreenPixel(int x, int y) {
    UpdateWindow(canvas_);
    WindowDcScope dc(canvas_);
    return CaptureDc(dc.Dc(), x, y, 1, 1).At(0, 0);
  }
  std::vector<int> clicks_;
};

TEST_F(NavigationBarTest, ItemsAreLaidOutInARowWithFivePixelGaps) {
  ASSERT_EQ(4, bar_.ItemCount());
  for (int item = 1; item <= 4; ++item) {
    const RECT r = bar_.GetItemRect(item);
    EXPECT_EQ(Left(item), r.left) << item;
    EXPECT_EQ(0, r.top) << item;
    EXPECT_EQ(Left(item) + kItemSize, r.right) << item;
    EXPECT_EQ(kItemSize, r.bottom) << item;
  }
  for (int bad : {0, 5, -1}) {
    const RECT r = bar_.GetItemRect(bad);
    // The OR is 0 only when all four sides are 0, so a bad number must give an empty rectangle at
    // the origin.
    EXPECT_EQ(0, r.left | r.top | r.right | r.bottom) << bad;
  }
  EXPECT_EQ("使用帮助", bar_.GetItemTitle(3));
  EXPECT_EQ("", bar_.GetItemTitle(9));
}

TEST_F(NavigationBarTest, EdgesAndGapsHitNothingWhileTopAndBottomEdgesHit) {
  // Across, an item is hit strictly between its edges: item 1 from x = 1 to 84, item 2 from x =
  // 91. Down, both edges count: y = 0 and y = 85 hit, -1 and 86 miss. The bottom edge thus hits
  // although the item's rectangle ends before it.
  const struct {
    int x, y, item;
    const char* what;
  } cases[] = {
      {0, 40, 0, "left edge of item 1"},
      {1, 40, 1, "just inside item 1"},
      {84, 40, 1, "last column of item 1"},
      {85, 40, 0, "right edge of item 1"},
      {87, 40, 0, "gap"},
      {89, 40, 0, "gap, last column"},
      {90, 40, 0, "left edge of item 2"},
      {91, 40, 2, "just inside item 2"},
      {200, 0, 3, "top edge of item 3"},
      {200, 85, 3, "bottom edge of item 3"},
      {200, 86, 0, "below item 3"},
      {200, -1, 0, "above item 3"},
      {354, 40, 4, "last column of item 4"},
      {355, 40, 0, "right edge of item 4"},
      {400, 40, 0, "beyond the last item"},
      {-5, 40, 0, "left of the bar"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.item, bar_.HitTest(At(c.x, c.y))) << c.what;
    // A real press there marks the same item as pressed.
    Send(WM_LBUTTONDOWN, c.x, c.y);
    EXPECT_EQ(c.item, bar_.PressedItem()) << c.what;
    // Drops the press without a click, so the next case starts with nothing pressed and the click
    // list stays empty to the end.
    Send(WM_MOUSELEAVE, 0, 0);
  }
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(NavigationBarTest, TheLastItemAddedIsSelectedAndShowsTheSelectedLook) {
  EXPECT_EQ(4, bar_.SelectedItem());
  for (int item = 1; item <= 4; ++item) EXPECT_EQ(item == 4 ? 1 : 0, bar_.IsSelected(item)) << item;
  // Left of the icon and above the title only the decoration differs from the backdrop.
  for (int item = 1; item <= 4; ++item) {
    const COLORREF shown = ScreenPixel(Left(item) + 5, 30);
    const COLORREF behind = BackdropUnder(canvas_, Left(item) + 5, 30);
    if (item == 4) {
      // The sheen must add more than 30 to the channel sum, while unselected items stay within 2
      // per channel of the backdrop.
      EXPECT_GT(Brightness(shown), Brightness(behind) + 30) << "selected sheen";
    } else {
      EXPECT_LE(ChannelDistance(shown, behind), 2) << item;
    }
  }
}

TEST_F(NavigationBarTest, ClickOnTheSelectedItemCallsNothingAndAnotherItemSwitches) {
  Click(Left(4) + 40, 40);
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(4, bar_.SelectedItem());

  Click(Left(1) + 40, 40);
  ASSERT_EQ(std::vector<int>{1}, clicks_);
  EXPECT_EQ(1, bar_.SelectedItem());
  EXPECT_EQ(1, bar_.LastClicked());
  EXPECT_EQ(1, bar_.IsSelected(1));
  EXPECT_EQ(0, bar_.IsSelected(4));
  // Item 4 is drawn plain again; item 1 now has the selected look.
  EXPECT_LE(ChannelDistance(ScreenPixel(Left(4) + 5, 30), BackdropUnder(canvas_, Left(4) + 5, 30)), 2);
  // Both items have to change on one click: the old one loses its look and the new one gains it.
  EXPECT_GT(Brightness(ScreenPixel(Left(1) + 5, 30)), Brightness(BackdropUnder(canvas_, Left(1) + 5, 30)) + 30);

  Click(Left(1) + 40, 40);
  EXPECT_EQ(std::vector<int>{1}, clicks_);
  // Two pixels inside the left edge and on the last row, at (182, 84): a click there counts like
  // one in the middle.
  Click(Left(3) + 2, 84);
  EXPECT_EQ((std::vector<int>{1, 3}), clicks_);
}

// A click callback that puts the selection elsewhere (the exit question
// answered No) has the last word: the bar keeps that item selected, shows it
// so after its repaint, and the clicked item can be clicked again.
TEST_F(NavigationBarTest, TheClickCallbackMaySelectAnotherItem) {
  Click(Left(2) + 40, 40);
  ASSERT_EQ(std::vector<int>{2}, clicks_);
  bar_.SetClickCallback([this](std::int32_t item) {
    clicks_.push_back(item);
    // Runs while the bar is still handling the click, so the bar must not put the clicked item
    // back once the callback returns.
    if (item == 4) bar_.SelectItem(2, 1);
  });
  Click(Left(4) + 40, 40);
  EXPECT_EQ((std::vector<int>{2, 4}), clicks_);
  EXPECT_EQ(2, bar_.SelectedItem());
  EXPECT_EQ(1, bar_.IsSelected(2));
  EXPECT_EQ(0, bar_.IsSelected(4));
  ASSERT_TRUE(PumpUntil([this] { return bar_.IsDirty() == 0; }, 2000));
  EXPECT_GT(Brightness(ScreenPixel(Left(2) + 5, 30)), Brightness(BackdropUnder(canvas_, Left(2) + 5, 30)) + 30);
  EXPECT_LE(ChannelDistance(ScreenPixel(Left(4) + 5, 30), BackdropUnder(canvas_, Left(4) + 5, 30)), 2);
  // A click on the selected item calls nothing, so the third entry proves that item 4 was really
  // left unselected.
  Click(Left(4) + 40, 40);
  EXPECT_EQ((std::vector<int>{2, 4, 4}), clicks_);
}

TEST_F(NavigationBarTest, PressThenReleaseOutsideEveryItemSelectsNothing) {
  // Taken before the press, as the look the item has to return to.
  const COLORREF plain = ScreenPixel(Left(2) + 5, 30);
  Send(WM_LBUTTONDOWN, Left(2) + 40, 40);
  EXPECT_EQ(2, bar_.PressedItem());
  EXPECT_GT(ChannelDistance(ScreenPixel(Left(2) + 5, 30), plain), 10) << "pressed look";
  Send(WM_LBUTTONUP, 87, 40);  // in the gap
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(4, bar_.SelectedItem());
  EXPECT_EQ(0, bar_.IsSelected(2));
  EXPECT_EQ(0, bar_.PressedItem());
  EXPECT_LE(ChannelDistance(ScreenPixel(Left(2) + 5, 30), plain), 2) << "pressed look gone";

  // Pressed, dragged out of the bar and released there: the release never
  // arrives, and a later release over an item is no click.
  Send(WM_LBUTTONDOWN, Left(2) + 40, 40);
  // Leaving forgets the pressed item, so the release over item 3 has no press to complete.
  Send(WM_MOUSELEAVE, 0, 0);
  Send(WM_LBUTTONUP, Left(3) + 40, 40);
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(4, bar_.SelectedItem());
}

TEST_F(NavigationBarTest, PressedAndDraggedOutBeforeAnyHoverTheItemStillEndsPlain) {
  const COLORREF plain = ScreenPixel(Left(3) + 5, 20);
  // No hover notice comes between the move, the press and the leave: no timer runs yet.
  Send(WM_MOUSEMOVE, Left(3) + 40, 40);
  Send(WM_LBUTTONDOWN, Left(3) + 40, 40);
  EXPECT_GT(ChannelDistance(ScreenPixel(Left(3) + 5, 20), plain), 10) << "pressed look";
  Send(WM_MOUSELEAVE, 0, 0);
  // No ticks are sent by hand here: pumping lets the bar's own timer carry the fade to its end.
  EXPECT_TRUE(PumpUntil([&] { return ChannelDistance(ScreenPixel(Left(3) + 5, 20), plain) <= 2; }, 2000))
      << "the item kept its pressed or hover look";
  EXPECT_TRUE(PumpUntil([this] { return bar_.FadeOut().item == 0; }, 2000));
  // KillTimer succeeds only for a timer that exists, so a false result means that the bar has
  // already stopped it.
  EXPECT_FALSE(KillTimer(canvas_, reinterpret_cast<UINT_PTR>(canvas_))) << "fade timer still running";
}

TEST_F(NavigationBarTest, HoverFadesInAndOutInEightStepsOfTwentyAlpha) {
  const int x = Left(1) + 5;
  const int y = 20;
  const COLORREF plain = BufferPixel(x, y);
  Send(WM_MOUSEMOVE, Left(1) + 40, 40);
  EXPECT_EQ(1, bar_.HoverItem());
  Send(WM_MOUSEHOVER, Left(1) + 40, 40);
  EXPECT_TRUE(bar_.MouseTracking());

  int previous = Brightness(plain);
  // Eight steps of 20 end at alpha 160. Each step must be strictly brighter than the one before,
  // and the screen must match the buffer exactly.
  for (int step = 1; step <= 8; ++step) {
    Tick();
    EXPECT_EQ(1, bar_.FadeIn().item);
    EXPECT_EQ(step, bar_.FadeIn().step);
    const COLORREF now = BufferPixel(x, y);
    EXPECT_GT(Brightness(now), previous) << "step " << step;
    EXPECT_EQ(now, ScreenPixel(x, y)) << "step " << step;
    previous = Brightness(now);
  }
  const COLORREF full = BufferPixel(x, y);
  Tick();  // the highlight stops at alpha 160
  EXPECT_EQ(full, BufferPixel(x, y));

  // To item 2: item 1 fades out while item 2 fades in, one step per tick.
  Send(WM_MOUSEMOVE, Left(2) + 40, 40);
  EXPECT_EQ(2, bar_.HoverItem());
  int out = Brightness(full);
  int in = Brightness(BufferPixel(Left(2) + 5, y));
  // Both fades move on the same tick, so their step numbers stay equal while one item darkens and
  // the other brightens.
  for (int step = 1; step <= 8; ++step) {
    Tick();
    EXPECT_EQ(step, bar_.FadeOut().step);
    EXPECT_EQ(step, bar_.FadeIn().step);
    EXPECT_LT(Brightness(BufferPixel(x, y)), out) << "step " << step;
    EXPECT_GT(Brightness(BufferPixel(Left(2) + 5, y)), in) << "step " << step;
    out = Brightness(BufferPixel(x, y));
    in = Brightness(BufferPixel(Left(2) + 5, y));
  }
  // Item 1 must return to its very first pixel value. Item 2 lies over another part of the
  // backdrop, so its full highlight is compared with a tolerance.
  EXPECT_EQ(plain, BufferPixel(x, y));
  EXPECT_LE(ChannelDistance(full, BufferPixel(Left(2) + 5, y)), 2);

  // Leaving: item 2 fades out, then the timer stops.
  Send(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(0, bar_.HoverItem());
  Tick(8);
  EXPECT_EQ(plain, BufferPixel(x, y));
  EXPECT_LE(ChannelDistance(BufferPixel(Left(2) + 5, y), BackdropUnder(canvas_, Left(2) + 5, y)), 2);
  // Eight ticks bring back the plain look; the ninth clears the fade-out entry and ends the timer.
  Tick();
  EXPECT_EQ(0, bar_.FadeOut().item);
  EXPECT_FALSE(KillTimer(canvas_, reinterpret_cast<UINT_PTR>(canvas_))) << "fade timer still running";
}

TEST_F(NavigationBarTest, TheRealMouseAndTimerRunTheFadeOnTheirOwn) {
  const COLORREF plain = ScreenPixel(Left(3) + 5, 20);
  POINT over{Left(3) + 40, 40};
  ClientToScreen(canvas_, &over);
  // The system's hover and leave notices go by the real cursor, so it has to be over the item and
  // not just named in a message.
  SetCursorPos(over.x, over.y);
  Send(WM_MOUSEMOVE, Left(3) + 40, 40);
  EXPECT_TRUE(PumpUntil([this] { return bar_.FadeIn().item == 3 && bar_.FadeIn().step == 8; }, 3000));
  EXPECT_TRUE(bar_.MouseTracking());
  EXPECT_GT(Brightness(ScreenPixel(Left(3) + 5, 20)), Brightness(plain) + 20);
  // Moves the real cursor off the item; the leave message now has to come from the system, as the
  // test sends none.
  SetCursorPos(5, 5);
  EXPECT_TRUE(PumpUntil([this] { return !bar_.MouseTracking() && bar_.FadeOut().item == 0; }, 3000));
  EXPECT_EQ(0, bar_.HoverItem());
  EXPECT_LE(ChannelDistance(ScreenPixel(Left(3) + 5, 20), plain), 2);
}

TEST_F(NavigationBarTest, AFadeStepRedrawsOnlyItsItemOnScreenAndInTheBuffer) {
  // Paint the whole canvas magenta on the screen: whatever a step copies out shows.
  {
    WindowDcScope dc(canvas_);
    UniqueBrush magenta(CreateSolidBrush(kMagenta));
    RECT all{0, 0, 452, 85};
    // Colours the screen only; the back buffer keeps its picture. Magenta that is still there
    // afterwards marks pixels that no paint has touched.
    FillRect(dc.Dc(), &all, magenta.get());
  }
  const Pixels before = CaptureDc(bar_.GetBackBuffer(), 0, 0, 452, 85);
  Send(WM_MOUSEMOVE, Left(2) + 40, 40);
  Tick();
  const Pixels after = CaptureDc(bar_.GetBackBuffer(), 0, 0, 452, 85);
  UpdateWindow(canvas_);  // the paint the step asked for
  const Pixels screen = CaptureClient(canvas_);
  int changed = 0;
  for (int y = 0; y < 85; ++y) {
    for (int x = 0; x < 452; ++x) {
      // Item 2 covers x = 90 to 174.
      const bool inside = x >= Left(2) && x < Left(2) + kItemSize;
      if (before.At(x, y) != after.At(x, y)) {
        ++changed;
        EXPECT_TRUE(inside) << "buffer changed at " << x << "," << y;
      }
      if (inside) {
        // Fatal, so the first wrong pixel ends the test; the canvas has 452 x 85 = 38420 of them.
        ASSERT_EQ(after.At(x, y), screen.At(x, y)) << x << "," << y;
      } else {
        ASSERT_EQ(kMagenta, screen.At(x, y)) << "screen touched at " << x << "," << y;
      }
    }
  }
  // Without this, a step that drew nothing would pass the check that changes stay inside the item.
  EXPECT_GT(changed, 100);
}

TEST_F(NavigationBarTest, AFadeLookShownAgainIsTheLookFirstDrawnUntilTheBarOrItsSelectionChanges) {
  const RECT area = bar_.GetItemRect(3);
  const int w = area.right - area.left;
  const int h = area.bottom - area.top;
  auto buffer = [&] { return CaptureDc(bar_.GetBackBuffer(), area.left, area.top, w, h).pixels; };
  auto screen = [&] {
    UpdateWindow(canvas_);
    WindowDcScope dc(canvas_);
    return CaptureDc(dc.Dc(), area.left, area.top, w, h).pixels;
  };
  // Starts from the plain look every time, so two calls end in the same step and their pixels can
  // be compared one by one.
  auto fadeInToStep4 = [&] {
    Send(WM_MOUSEMOVE, Left(3) - 2, 40);  // the gap: item 3 fades out to its plain look
    Tick(8);
    Send(WM_MOUSEMOVE, Left(3) + 40, 40);
    Tick(4);
  };
  auto reddish = [](const std::vector<COLORREF>& pixels) {
    return std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) {
      // Red must lead both other channels by more than 80, which leaves out white and grey text.
      return GetRValue(c) > GetGValue(c) + 80 && GetRValue(c) > GetBValue(c) + 80;
    });
  };

  fadeInToStep4();
  const std::vector<COLORREF> first = buffer();
  EXPECT_EQ(first, screen());
  fadeInToStep4();
  EXPECT_EQ(first, buffer()) << "the same step came out differently";
  EXPECT_EQ(first, screen());

  // New title colour: the next fade shows it.
  NavTextStyle style;
  style.textColour = RGB(255, 0, 0);
  ASSERT_EQ(1, bar_.SetTextStyle(style));
  // The new style needs a full paint; the fade is repeated only after the bar is clean again.
  ASSERT_TRUE(PumpUntil([this] { return bar_.IsDirty() == 0; }, 2000));
  fadeInToStep4();
  const std::vector<COLORREF> red = buffer();
  EXPECT_EQ(0, reddish(first));
  EXPECT_GT(reddish(red), 20) << "an old look was shown after the colour changed";
  EXPECT_EQ(red, screen());

  // A click selects item 3 without a full paint: its hover steps show the selected look.
  Click(Left(3) + 40, 40);
  ASSERT_EQ(1, bar_.IsSelected(3));
  const std::vector<COLORREF> selected = buffer();
  EXPECT_NE(red, selected);
  // The click came at step 4 as well, and so does this fade. A picture of step 4 kept from before
  // the selection would bring back the unselected look.
  fadeInToStep4();
  EXPECT_EQ(selected, buffer());
  EXPECT_EQ(selected, screen());
}

TEST_F(NavigationBarTest, APaintWithoutChangesOnlyCopiesTheBackBuffer) {
  // x = 420 lies beyond the last item's end at 355, so a real redraw must leave plain backdrop
  // here, while a mere copy shows the marker.
  SetPixel(bar_.GetBackBuffer(), 420, 80, kMagenta);
  InvalidateRect(canvas_, nullptr, FALSE);
  UpdateWindow(canvas_);
  EXPECT_EQ(kMagenta, ScreenPixel(420, 80));
  bar_.Invalidate();
  UpdateWindow(canvas_);
  EXPECT_EQ(0, bar_.IsDirty());
  EXPECT_LE(ChannelDistance(ScreenPixel(420, 80), BackdropUnder(canvas_, 420, 80)), 2);
}

TEST_F(NavigationBarTest, IconsAreCentredAt63PixelsAndTitlesStartAtTheLeftEdgeBelowThem) {
  bar_.SetItemImage(1, SolidPicture(64, 64, 0xFFFF00FF), "", "");
  UpdateWindow(canvas_);
  const Pixels shown = CaptureClient(canvas_);
  // A wide tolerance, because scaling and drawing may shift the colour a little.
  auto magenta = [&](int x, int y) { return ChannelDistance(shown.At(x, y), kMagenta) < 60; };
  // 64 pixels scaled into (11, 2, 63, 63); the image library's resampling
  // may leave the first column out, never anything outside the square.
  for (int y = 0; y < kItemSize; ++y) {
    for (int x = 0; x < kItemSize; ++x) {
      // A square of 63 in an item of 85 leaves (85 - 63) / 2 = 11 at each side. The ends are
      // exclusive: 11 + 63 = 74 across and 2 + 63 = 65 down.
      const bool inside = x >= 11 && x < 74 && y >= 2 && y < 65;
      if (!inside) {
        ASSERT_FALSE(magenta(x, y)) << x << "," << y;
      }
    }
  }
  // One row gives the left and right ends of the icon, one column its top and bottom. The value -1
  // means not found and fails the checks below.
  int first = -1, last = -1;
  for (int x = 0; x < kItemSize; ++x) {
    if (!magenta(x, 30)) continue;
    if (first < 0) first = x;
    last = x;
  }
  EXPECT_GE(first, 11);
  EXPECT_LE(first, 12);
  // The last column inside is 74 - 1 = 73; the last row below is 65 - 1 = 64 in the same way.
  EXPECT_EQ(73, last);
  int top = -1, bottom = -1;
  for (int y = 0; y < kItemSize; ++y) {
    if (!magenta(40, y)) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  EXPECT_EQ(2, top);
  EXPECT_EQ(64, bottom);
  // The ends alone would not show a hole, so a second column is checked all the way down.
  for (int y = 3; y < 64; ++y) EXPECT_TRUE(magenta(42, y)) << y;

  // The white title: its leftmost and topmost ink in each item.
  for (int item = 1; item <= 3; ++item) {
    // Starting at the item's size makes a title without any white ink fail: 85 is above both upper
    // limits.
    int titleLeft = kItemSize, titleTop = kItemSize;
    for (int y = 65; y < kItemSize; ++y) {
      for (int x = Left(item); x < Left(item) + kItemSize; ++x) {
        const COLORREF c = shown.At(x, y);
        if (GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200) {
          titleLeft = std::min(titleLeft, x - Left(item));
          titleTop = std::min(titleTop, y);
        }
      }
    }
    // A centred title would start some 20 pixels in.
    EXPECT_LE(titleLeft, 4) << "title of item " << item << " starts at the item's left edge";
    EXPECT_GE(titleTop, 68) << item;
    EXPECT_LE(titleTop, 72) << item;
  }
}

TEST_F(NavigationBarTest, TheEngineMarksTheWidgetsOfItsRecordDirty) {
  RegisterWidgetHooks();
  ASSERT_NE(nullptr, ControlSkins().markWidgetsDirty);
  // A second bar whose canvas belongs to no skinned window.
  UniqueWindow loose(
      CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 85, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
  NavigationBar other;
  ASSERT_GT(other.Attach(loose.get(), 85, 85), 0);
  other.SetDirty(0);
  ASSERT_EQ(0, bar_.IsDirty());

  SkinnedWindow stranger;  // a record of no window of this bar
  ControlSkins().markWidgetsDirty(stranger);
  EXPECT_EQ(0, bar_.IsDirty());
  ControlSkins().markWidgetsDirty(*record_);
  EXPECT_EQ(1, bar_.IsDirty());
  EXPECT_EQ(0, other.IsDirty());
  InvalidateRect(canvas_, nullptr, FALSE);
  UpdateWindow(canvas_);
  EXPECT_EQ(0, bar_.IsDirty());
}

TEST_F(NavigationBarTest, BadItemNumbersAndPositionsAreRefused) {
  NavItemOptions item;
  item.title = "x";
  // With four items, 0 and 5 are both outside the positions that can be named. Position 5 does not
  // mean the end; adding there works by leaving the position at its default.
  item.insertPosition = 0;
  EXPECT_EQ(0, bar_.AddItem(item));
  item.insertPosition = 5;
  EXPECT_EQ(0, bar_.AddItem(item));
  EXPECT_EQ(0, bar_.SelectItem(0, 1));
  EXPECT_EQ(0, bar_.SelectItem(5, 1));
  EXPECT_EQ(0, bar_.IsSelected(-3));
  EXPECT_EQ(0, bar_.RemoveItem(7));
  EXPECT_EQ(0, bar_.SetDisabled(9));
  // Gives no result to check: the call has to come back from an item number that does not exist,
  // and the count below must be unchanged.
  bar_.DrawItem(12, nullptr, true, false, 100);
  EXPECT_EQ(4, bar_.ItemCount());

  NavigationBar unattached;
  EXPECT_EQ(0, unattached.AddItem(item));
  EXPECT_EQ(0, unattached.Attach(nullptr, 85, 85));
  // The window is good but taken, so the bar's first attachment stays and the call returns 0.
  EXPECT_EQ(0, bar_.Attach(canvas_, 85, 85)) << "already attached";
  EXPECT_EQ(0, unattached.Attach(reinterpret_cast<HWND>(0x7777), 85, 85));
}

TEST_F(NavigationBarTest, ADisabledItemHitsNothingAndAnInsertedItemShiftsTheRest) {
  bar_.SetDisabled(2);
  EXPECT_EQ(0, bar_.HitTest(At(Left(2) + 40, 40)));
  // The press must find no item either, so a disabled item cannot be clicked or selected.
  Click(Left(2) + 40, 40);
  EXPECT_TRUE(clicks_.empty());

  NavItemOptions first;
  first.title = "新";
  // Inserted in front, it moves the other items up by one: the selection goes from 4 to 5, and the
  // last item now starts at 4 * 90 = 360.
  first.insertPosition = 1;
  ASSERT_EQ(1, bar_.AddItem(first));
  EXPECT_EQ(5, bar_.ItemCount());
  EXPECT_EQ("新", bar_.GetItemTitle(1));
  EXPECT_EQ(5, bar_.SelectedItem()) << "the selected item moved up with the insertion";
  EXPECT_EQ(Left(5), bar_.GetItemRect(5).left);
}

TEST_F(NavigationBarTest, AnItemWithTooltipTextGetsAToolOverItsRectangle) {
  // The tooltip window is created on demand, when the first item with tooltip text is added.
  EXPECT_EQ(nullptr, bar_.ItemTooltips().GetWindow()) << "no item has a tooltip yet";
  NavItemOptions item;
  item.title = "帮助";
  item.tooltipText = "打开说明";
  ASSERT_EQ(1, bar_.AddItem(item));
  ASSERT_NE(nullptr, bar_.ItemTooltips().GetWindow());
  EXPECT_EQ(1, bar_.ItemTooltips().ToolCount());
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  info.hwnd = canvas_;
  // A tool is found by its window and ID together; the ID is the item's number, here the fifth.
  info.uId = 5;
  ASSERT_TRUE(SendMessageA(bar_.ItemTooltips().GetWindow(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
  const RECT expected = bar_.GetItemRect(5);
  // The tool must cover the item's own rectangle, so that the tip appears over this item and not
  // over its neighbours.
  EXPECT_EQ(Left(5), info.rect.left);
  EXPECT_EQ(expected.right, info.rect.right);
  EXPECT_EQ(expected.bottom, info.rect.bottom);
}

TEST_F(NavigationBarTest, DestroyingTheCanvasDetachesTheBar) {
  // Puts the bar in the middle of a hover first, so the window goes while mouse handling is under
  // way.
  Send(WM_MOUSEMOVE, Left(1) + 40, 40);
  Send(WM_MOUSEHOVER, Left(1) + 40, 40);
  ASSERT_EQ(&bar_, WidgetInstanceForWindow(canvas_));
  DestroyWindow(canvas_);
  EXPECT_FALSE(bar_.IsAttached());
  // Detaching also empties the bar: items, back buffer and window are all gone, although the
  // object lives on as a member of the fixture.
  EXPECT_EQ(0, bar_.ItemCount());
  EXPECT_EQ(nullptr, bar_.GetBackBuffer());
  EXPECT_EQ(nullptr, bar_.GetWindow());
  EXPECT_EQ(nullptr, WidgetInstanceForWindow(canvas_));
  PumpMessagesFor(50);  // a stray timer message must find nothing
}

TEST_F(NavigationBarTest, AttachPaintFadeAndDetachLeakNoGdiObjectsAndNoSurfaces) {
  auto cycle = [this] {
    // Each cycle has its own canvas and bar; the fixture's bar stays as it is and does not change
    // the counts.
    HWND canvas = CreateCanvas(34, 24, 452, 85);
    NavigationBar bar;
    AttachProgramItems(bar, canvas, kItemSize);
    NavItemOptions tip;
    tip.title = "提示";
    tip.tooltipText = "说明";
    // The tooltip text makes the bar create its tooltip window as well, so that is part of what
    // must be given back.
    bar.AddItem(tip);
    UpdateWindow(canvas);
    SendMessageA(canvas, WM_MOUSEMOVE, 0, At(40, 40));
    // Eight ticks take the hover on item 1 through all of its steps, so what each step draws and
    // keeps is included.
    for (int i = 0; i < 8; ++i) SendMessageA(canvas, WM_TIMER, reinterpret_cast<WPARAM>(canvas), 0);
    // x = 130 lies in item 2, which covers 90 to 174, so the press and release also change the
    // selection.
    SendMessageA(canvas, WM_LBUTTONDOWN, 0, At(130, 40));
    SendMessageA(canvas, WM_LBUTTONUP, 0, At(130, 40));
    // Detached while the canvas still exists, the opposite order to the test that destroys the
    // window first.
    bar.Detach();
    DestroyWindow(canvas);
  };
  // The first cycle creates what stays (fonts, caches).
  ExpectNothingLeaks(1, 15, cycle, {MemorySurfacesRow(), GdiObjectsRow()}, [] { PumpMessagesFor(0); });
}

}  // namespace
}  // namespace corvelle::test
