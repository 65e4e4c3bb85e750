// A split item of the navigation bar: its drop-down part reports on its own
// and is no click on the item, shows its hover and pressed looks on the
// screen, and gives the rectangle a menu opens under. Driven by real mouse
// messages to the canvas.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "graphics/assets.h"
#include "graphics/gdi_handles.h"
#include "navigation_bar_fixture.h"
#include "support/gdi_object_probe.h"
#include "support/leak_check.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

constexpr int kSplit = 5;        // the split item, after the program's four
constexpr int kSplitLeft = 360;  // its left edge
constexpr int kPartLeft = 430;   // its separator: 85 - 13 - 2 in
constexpr int kPartRight = 443;  // 13 wide
constexpr int kItemRight = 445;  // the item's right edge, which hits nothing
constexpr int kPartSpotX = 438;  // inside the part, right of its arrow
constexpr int kBodySpotX = 362;  // left of the icon: only decoration there
constexpr int kSpotY = 20;

class NavigationSplitTest : public NavigationBarFixture {
 protected:
  bool SelectFirstOnly() const override { return true; }
  void SetUp() override {
    NavigationBarFixture::SetUp();
    if (HasFatalFailure()) return;
    NavItemOptions split;
    split.image = ByteSpan(assets::NavIconInfo()).ToVector();
    split.title = "更多";
    split.split = 1;
    split.select = 0;
    ASSERT_EQ(1, bar_.AddItem(split));
    bar_.SetClickCallback([this](std::int32_t item) { clicks_.push_back(item); });
    bar_.SetPartClickCallback([this](std::int32_t item) { partClicks_.push_back(item); });
    ASSERT_TRUE(PumpUntil([this] { return bar_.IsDirty() == 0; }, 2000));
  }

  // The mouse leaves the bar and every fade runs out.
  void Leave() {
    Send(WM_MOUSELEAVE, 0, 0);
    Tick(9);
  }
  // The split item on the screen after the canvas's due paint.
  Pixels Shown() {
    UpdateWindow(canvas_);
    WindowDcScope dc(canvas_);
    return CaptureDc(dc.Dc(), kSplitLeft, 0, kItemSize, kItemSize);
  }
  Pixels Buffered() { return CaptureDc(bar_.GetBackBuffer(), kSplitLeft, 0, kItemSize, kItemSize); }
  static COLORREF Spot(const Pixels& item, int x, int y) { return item.At(x - kSplitLeft, y); }

  std::vector<int> clicks_;
  std::vector<int> partClicks_;
};

TEST_F(NavigationSplitTest, ThePartIsThirteenPixelsAtItsSeparatorAndItsScreenRectangleFollowsTheCanvas) {
  const RECT part = bar_.GetSplitPartRect(kSplit);
  EXPECT_EQ(kPartLeft, part.left);
  EXPECT_EQ(0, part.top);
  EXPECT_EQ(kPartRight, part.right);
  EXPECT_EQ(kItemSize, part.bottom);

  POINT origin{0, 0};
  ClientToScreen(canvas_, &origin);
  const RECT screen = bar_.SplitPartScreenRect(kSplit);
  EXPECT_EQ(origin.x + kPartLeft, screen.left);
  EXPECT_EQ(origin.y, screen.top);
  EXPECT_EQ(origin.x + kPartRight, screen.right);
  EXPECT_EQ(origin.y + kItemSize, screen.bottom);

  // Items without a part, unknown numbers and a hidden split item give an empty rectangle.
  for (int item : {1, 4, 0, -1, 6, INT_MAX, INT_MIN}) {
    const RECT none = bar_.GetSplitPartRect(item);
    const RECT noneOnScreen = bar_.SplitPartScreenRect(item);
    EXPECT_EQ(0, none.left | none.top | none.right | none.bottom) << item;
    EXPECT_EQ(0, noneOnScreen.left | noneOnScreen.top | noneOnScreen.right | noneOnScreen.bottom) << item;
  }
  ASSERT_EQ(1, bar_.SetHidden(kSplit));
  const RECT hidden = bar_.SplitPartScreenRect(kSplit);
  EXPECT_EQ(0, hidden.left | hidden.top | hidden.right | hidden.bottom);
  EXPECT_EQ(0, bar_.HitTestSplitPart(At(kPartSpotX, 40)));

  NavigationBar unattached;
  const RECT loose = unattached.SplitPartScreenRect(1);
  EXPECT_EQ(0, loose.left | loose.top | loose.right | loose.bottom);
}

TEST_F(NavigationSplitTest, OnlyAClickOnThePartReportsThePartAndItChangesNoSelection) {
  const struct {
    int x, y;
    int part;  // the part reported, 0 none
    int item;  // the item clicked, 0 none
    const char* what;
  } cases[] = {
      {kSplitLeft + 30, 40, 0, kSplit, "the item's body"},
      {kPartLeft - 1, 40, 0, kSplit, "just left of the separator"},
      {kPartLeft, 40, kSplit, 0, "on the separator line"},
      {kPartSpotX, 40, kSplit, 0, "the part's middle"},
      {kPartLeft + 3, 42, kSplit, 0, "on the arrow"},
      {kPartRight - 1, 40, kSplit, 0, "the part's last column"},
      {kPartRight, 40, 0, kSplit, "the item's frame right of the part"},
      {kPartSpotX, 0, kSplit, 0, "the part's top edge"},
      {kPartSpotX, kItemSize, kSplit, 0, "the part's bottom edge"},
      {kPartSpotX, kItemSize + 1, 0, 0, "below the part"},
      {kItemRight, 40, 0, 0, "the item's right edge"},
      {kItemRight + 2, 40, 0, 0, "beyond the last item"},
      {kSplitLeft - 2, 40, 0, 0, "the gap before the item"},
      {100, 40, 0, 2, "an item without a part"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(1, bar_.SelectItem(1, 1));
    clicks_.clear();
    partClicks_.clear();
    EXPECT_EQ(c.part, bar_.HitTestSplitPart(At(c.x, c.y)));
    Click(c.x, c.y);
    EXPECT_EQ(c.part != 0 ? std::vector<int>{c.part} : std::vector<int>{}, partClicks_);
    EXPECT_EQ(c.item != 0 ? std::vector<int>{c.item} : std::vector<int>{}, clicks_);
    // Only an item click moves the selection.
    EXPECT_EQ(c.item != 0 ? c.item : 1, bar_.SelectedItem());
    EXPECT_EQ(c.item == kSplit ? 1 : 0, bar_.IsSelected(kSplit));
    EXPECT_EQ(0, bar_.PressedPart());
    Leave();
  }
}

TEST_F(NavigationSplitTest, APartPressedAndReleasedAnywhereElseReportsNothing) {
  const struct {
    int x, y;
    bool leaveFirst;
    const char* what;
  } releases[] = {
      {kSplitLeft + 30, 40, false, "on the item's body"},
      {kItemRight + 2, 40, false, "beyond the last item"},
      {100, 40, false, "on another item"},
      {kPartSpotX, 40, true, "on the part after leaving the bar"},
  };
  for (const auto& r : releases) {
    SCOPED_TRACE(r.what);
    Send(WM_MOUSEMOVE, kPartSpotX, 40);
    Send(WM_LBUTTONDOWN, kPartSpotX, 40);
    EXPECT_EQ(kSplit, bar_.PressedPart());
    if (r.leaveFirst) Send(WM_MOUSELEAVE, 0, 0);
    Send(WM_MOUSEMOVE, r.x, r.y);
    Send(WM_LBUTTONUP, r.x, r.y);
    EXPECT_TRUE(partClicks_.empty());
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(1, bar_.SelectedItem());
    EXPECT_EQ(0, bar_.PressedPart());
    Leave();
  }
  // The item's body pressed and released on the part is no click either.
  Send(WM_LBUTTONDOWN, kSplitLeft + 30, 40);
  Send(WM_LBUTTONUP, kPartSpotX, 40);
  EXPECT_TRUE(partClicks_.empty());
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(1, bar_.SelectedItem());
}

// What the screen shows of the split item in each state, against its plain
// look: the separator lines come with the hover, the part's own light with the
// mouse over the part, and a press on the part sinks the part alone.
TEST_F(NavigationSplitTest, ThePartsHoverAndPressedLooksShowOnTheScreen) {
  const Pixels plain = Shown();
  const COLORREF behindPart = BackdropUnder(canvas_, kPartSpotX, kSpotY);
  EXPECT_LE(ChannelDistance(Spot(plain, kPartSpotX, kSpotY), behindPart), 2) << "a plain part is unlit";
  EXPECT_LE(ChannelDistance(Spot(plain, kPartLeft, kSpotY), BackdropUnder(canvas_, kPartLeft, kSpotY)), 2)
      << "no separator without hover";
  int arrowInk = 0;
  for (int y = 40; y < 45; ++y) {
    for (int x = kPartLeft; x < kPartLeft + 7; ++x) {
      if (ChannelDistance(Spot(plain, x, y), BackdropUnder(canvas_, x, y)) > 40) ++arrowInk;
    }
  }
  EXPECT_GE(arrowInk, 8) << "the drop arrow";

  // Hover on the body, faded all the way in.
  Send(WM_MOUSEMOVE, kSplitLeft + 30, 40);
  Send(WM_MOUSEHOVER, kSplitLeft + 30, 40);
  Tick(8);
  const Pixels body = Shown();
  EXPECT_EQ(kSplit, bar_.HoverItem());
  EXPECT_EQ(0, bar_.HoverPart());
  EXPECT_GT(Brightness(Spot(body, kBodySpotX, kSpotY)), Brightness(Spot(plain, kBodySpotX, kSpotY)) + 20);
  // The dark line at the separator and the light one right of it.
  EXPECT_LT(Brightness(Spot(body, kPartLeft, kSpotY)), Brightness(Spot(body, kPartLeft - 2, kSpotY)) - 20);
  EXPECT_GT(Brightness(Spot(body, kPartLeft + 1, kSpotY)), Brightness(Spot(body, kPartLeft, kSpotY)) + 40);
  EXPECT_EQ(body.pixels, Buffered().pixels);

  // Over the part: it lights at once, the rest of the item stays as it was.
  Send(WM_MOUSEMOVE, kPartSpotX, 40);
  EXPECT_EQ(kSplit, bar_.HoverPart());
  const Pixels part = Shown();
  EXPECT_GT(Brightness(Spot(part, kPartSpotX, kSpotY)), Brightness(Spot(body, kPartSpotX, kSpotY)) + 30);
  EXPECT_EQ(Spot(body, kBodySpotX, kSpotY), Spot(part, kBodySpotX, kSpotY));
  EXPECT_EQ(Spot(body, kPartLeft, kSpotY), Spot(part, kPartLeft, kSpotY));
  EXPECT_EQ(part.pixels, Buffered().pixels);

  // Pressed on the part: the part sinks, the body keeps its hover look and
  // does not take the pressed one.
  Send(WM_LBUTTONDOWN, kPartSpotX, 40);
  const Pixels pressed = Shown();
  EXPECT_EQ(kSplit, bar_.PressedPart());
  EXPECT_LT(Brightness(Spot(pressed, kPartSpotX, kSpotY)), Brightness(Spot(part, kPartSpotX, kSpotY)) - 60);
  EXPECT_LT(Brightness(Spot(pressed, kPartSpotX, kSpotY)), Brightness(Spot(body, kPartSpotX, kSpotY)) - 10)
      << "darker than the unlit part";
  EXPECT_EQ(Spot(body, kBodySpotX, kSpotY), Spot(pressed, kBodySpotX, kSpotY));
  EXPECT_EQ(Spot(body, kBodySpotX, 60), Spot(pressed, kBodySpotX, 60));
  EXPECT_EQ(pressed.pixels, Buffered().pixels);

  // Released there: reported once, and lit as under the mouse again.
  Send(WM_LBUTTONUP, kPartSpotX, 40);
  EXPECT_EQ(std::vector<int>{kSplit}, partClicks_);
  EXPECT_EQ(0, bar_.PressedPart());
  EXPECT_EQ(part.pixels, Shown().pixels);

  // Back to the body: the part's light goes at once; leaving fades the rest.
  Send(WM_MOUSEMOVE, kSplitLeft + 30, 40);
  EXPECT_EQ(0, bar_.HoverPart());
  EXPECT_EQ(body.pixels, Shown().pixels);
  Send(WM_MOUSEMOVE, kPartSpotX, 40);
  Leave();
  EXPECT_EQ(0, bar_.HoverPart());
  EXPECT_EQ(plain.pixels, Shown().pixels);

  // The body pressed keeps the part unlit even with the mouse moved onto it.
  Send(WM_MOUSEMOVE, kSplitLeft + 30, 40);
  Send(WM_LBUTTONDOWN, kSplitLeft + 30, 40);
  const Pixels bodyPressed = Shown();
  EXPECT_GT(Brightness(Spot(bodyPressed, kBodySpotX, 60)), Brightness(Spot(plain, kBodySpotX, 60)) + 20)
      << "the item's pressed sheen";
  Send(WM_MOUSEMOVE, kPartSpotX, 40);
  EXPECT_EQ(bodyPressed.pixels, Shown().pixels) << "the part lit during the item's press";
}

// The mouse coming straight onto the part: lit before the first fade step and
// in every step after, the same pictures each time it comes.
TEST_F(NavigationSplitTest, ThePartEnteredStraightIsLitThroughTheWholeFade) {
  const COLORREF behindPart = BackdropUnder(canvas_, kPartSpotX, kSpotY);
  auto comeIn = [this] {
    std::vector<std::vector<COLORREF>> steps;
    Send(WM_MOUSEMOVE, kItemRight + 2, 40);
    Send(WM_MOUSEMOVE, kPartSpotX, 40);
    Send(WM_MOUSEHOVER, kPartSpotX, 40);
    steps.push_back(Shown().pixels);
    for (int step = 1; step <= 8; ++step) {
      Tick(1);
      steps.push_back(Shown().pixels);
    }
    Leave();
    return steps;
  };
  const std::vector<std::vector<COLORREF>> first = comeIn();
  int previous = 0;
  for (std::size_t step = 0; step < first.size(); ++step) {
    const COLORREF part = first[step][static_cast<std::size_t>(kSpotY * kItemSize + kPartSpotX - kSplitLeft)];
    const COLORREF body = first[step][static_cast<std::size_t>(kSpotY * kItemSize + kBodySpotX - kSplitLeft)];
    EXPECT_GT(Brightness(part), Brightness(behindPart) + 30) << "step " << step;
    EXPECT_GE(Brightness(body), previous) << "step " << step;
    previous = Brightness(body);
  }
  EXPECT_EQ(first, comeIn());
}

TEST_F(NavigationSplitTest, ASelectedSplitItemShowsItsSeparatorAndAnItemClickStillSelectsIt) {
  Click(kSplitLeft + 30, 40);
  ASSERT_EQ(std::vector<int>{kSplit}, clicks_);
  ASSERT_EQ(kSplit, bar_.SelectedItem());
  Leave();
  const Pixels selected = Shown();
  EXPECT_LT(Brightness(Spot(selected, kPartLeft, kSpotY)), Brightness(Spot(selected, kPartLeft - 2, kSpotY)) - 20);
  // The part of the selected item still reports and leaves the selection be.
  Click(kPartSpotX, 40);
  EXPECT_EQ(std::vector<int>{kSplit}, partClicks_);
  EXPECT_EQ(std::vector<int>{kSplit}, clicks_);
  EXPECT_EQ(kSplit, bar_.SelectedItem());
}

TEST_F(NavigationSplitTest, TheKeyboardsRoadReportsOnlyThePartsOfSplitItems) {
  bar_.ClickSplitPart(kSplit);
  EXPECT_EQ(std::vector<int>{kSplit}, partClicks_);
  for (int item : {1, 4, 0, -3, 6, INT_MAX}) bar_.ClickSplitPart(item);
  EXPECT_EQ(std::vector<int>{kSplit}, partClicks_);
  ASSERT_EQ(1, bar_.SetDisabled(kSplit));
  bar_.ClickSplitPart(kSplit);
  Click(kPartSpotX, 40);
  EXPECT_EQ(std::vector<int>{kSplit}, partClicks_) << "a disabled item's part reported";
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(1, bar_.SelectedItem());

  // Without a part callback a part click does nothing at all.
  ASSERT_EQ(1, bar_.SetDisabled(kSplit, 0));
  bar_.SetPartClickCallback(nullptr);
  Click(kPartSpotX, 40);
  bar_.ClickSplitPart(kSplit);
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(1, bar_.SelectedItem());
}

TEST_F(NavigationSplitTest, APressedPartFollowsItsItemWhenEarlierItemsGoAndIsForgottenWithItsOwn) {
  Send(WM_MOUSEMOVE, kPartSpotX, 40);
  Send(WM_LBUTTONDOWN, kPartSpotX, 40);
  ASSERT_EQ(1, bar_.RemoveItem(1));
  EXPECT_EQ(kSplit - 1, bar_.PressedPart());
  EXPECT_EQ(kSplit - 1, bar_.HoverPart());
  const int movedSpot = kPartSpotX - (kItemSize + 5);
  Send(WM_LBUTTONUP, movedSpot, 40);
  EXPECT_EQ(std::vector<int>{kSplit - 1}, partClicks_);

  Send(WM_MOUSEMOVE, movedSpot, 40);
  Send(WM_LBUTTONDOWN, movedSpot, 40);
  ASSERT_EQ(1, bar_.RemoveItem(kSplit - 1));
  EXPECT_EQ(0, bar_.PressedPart());
  EXPECT_EQ(0, bar_.HoverPart());
  Send(WM_LBUTTONUP, movedSpot, 40);
  EXPECT_EQ(std::vector<int>{kSplit - 1}, partClicks_);
  EXPECT_TRUE(clicks_.empty());
}

// The part's callback opens a menu whose loop may end the bar's window.
TEST_F(NavigationSplitTest, APartCallbackThatDestroysTheCanvasLeavesTheBarDetached) {
  bar_.SetPartClickCallback([this](std::int32_t) { DestroyWindow(canvas_); });
  Click(kPartSpotX, 40);
  EXPECT_FALSE(bar_.IsAttached());
  EXPECT_EQ(0, bar_.PressedPart());
  EXPECT_EQ(0, bar_.HoverPart());
  PumpMessagesFor(50);
}

TEST_F(NavigationSplitTest, HoveringAndPressingThePartLeakNoGdiObjectsAndNoSurfaces) {
  auto cycle = [this] {
    Send(WM_MOUSEMOVE, kSplitLeft + 30, 40);
    Tick(3);
    Send(WM_MOUSEMOVE, kPartSpotX, 40);
    Click(kPartSpotX, 40);
    Send(WM_LBUTTONDOWN, kPartSpotX, 40);
    Send(WM_LBUTTONUP, 100, 40);
    Leave();
    UpdateWindow(canvas_);
  };
  ExpectNothingLeaks(1, 15, cycle, {MemorySurfacesRow(), GdiObjectsRow()}, [] { PumpMessagesFor(0); });
}

}  // namespace
}  // namespace corvelle::test
