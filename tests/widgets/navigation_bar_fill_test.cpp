// The navigation bar's background fill: laid over the picture behind the
// canvas under every item, as given at attach or set later, kept under the
// single-item redraws of the fades, and nothing at all by default.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/gdi_handles.h"
#include "navigation_bar_fixture.h"
#include "support/gdi_object_probe.h"
#include "support/leak_check.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

constexpr int kBarWidth = 452;
constexpr COLORREF kRed = RGB(200, 30, 30);
constexpr COLORREF kBlue = RGB(20, 40, 220);
constexpr COLORREF kGreen = RGB(30, 210, 60);

NavBackgroundFill Solid(COLORREF colour, int alpha, int corner = 0) {
  NavBackgroundFill fill;
  fill.kind = NavFillKind::kSolid;
  fill.colour = colour;
  fill.alpha = alpha;
  fill.cornerSize = corner;
  return fill;
}

NavBackgroundFill Gradient(COLORREF top, COLORREF bottom) {
  NavBackgroundFill fill;
  fill.kind = NavFillKind::kGradient;
  fill.colour = top;
  fill.bottomColour = bottom;
  return fill;
}

class NavigationFillTest : public NavigationBarFixture {
 protected:
  bool SelectFirstOnly() const override { return true; }

  // The bar on the screen once it has painted what it was asked to.
  Pixels Shown() {
    PumpUntil([this] { return bar_.IsDirty() == 0; }, 2000);
    UpdateWindow(canvas_);
    return CaptureClient(canvas_);
  }
};

// Points where no item draws: the gap after item 1, the empty end of the
// bar, its top and bottom rows and its corners.
TEST_F(NavigationFillTest, EachFillShowsWhereNoItemDraws) {
  const Pixels behind = BackdropBehind(canvas_);
  const struct {
    int x, y;
  } gap{87, 40}, end{420, 40}, top{87, 0}, bottom{87, 84},
      corners[] = {{0, 0}, {kBarWidth - 1, 0}, {0, 84}, {kBarWidth - 1, 84}};
  const struct {
    NavBackgroundFill fill;
    const char* what;
  } cases[] = {
      {NavBackgroundFill{}, "none"},
      {Solid(kRed, 255), "opaque"},
      {Solid(kRed, 128), "half transparent"},
      {Solid(kRed, -40), "alpha below 0: invisible"},
      {Solid(kRed, 1000), "alpha beyond 255: opaque"},
      {Gradient(kBlue, kGreen), "gradient"},
      {Solid(kRed, 255, 16), "rounded corners"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(1, bar_.SetBackgroundFill(c.fill));
    EXPECT_EQ(1, bar_.IsDirty()) << "a new fill repaints the bar";
    const Pixels shown = Shown();
    auto expected = [&](int x, int y) -> COLORREF {
      const COLORREF under = behind.At(x, y);
      switch (c.fill.kind) {
        case NavFillKind::kSolid: return Blend(under, c.fill.colour, std::clamp(c.fill.alpha, 0, 255));
        case NavFillKind::kGradient:
          return Blend(c.fill.colour, c.fill.bottomColour, (y * 2 + 1) * 255 / (2 * kItemSize));
        default: return under;
      }
    };
    for (const auto& p : {gap, end, top, bottom}) {
      EXPECT_LE(ChannelDistance(shown.At(p.x, p.y), expected(p.x, p.y)), c.fill.kind == NavFillKind::kGradient ? 6 : 2)
          << p.x << "," << p.y;
    }
    for (const auto& p : corners) {
      const COLORREF want = c.fill.cornerSize > 0 ? behind.At(p.x, p.y) : expected(p.x, p.y);
      EXPECT_LE(ChannelDistance(shown.At(p.x, p.y), want), c.fill.kind == NavFillKind::kGradient ? 6 : 2)
          << "corner " << p.x << "," << p.y;
    }
    // The right edge between the corners is covered whole (item 1 lies on the left one).
    EXPECT_LE(ChannelDistance(shown.At(kBarWidth - 1, 40), expected(kBarWidth - 1, 40)),
              c.fill.kind == NavFillKind::kGradient ? 6 : 2);
    if (c.fill.kind == NavFillKind::kGradient) {
      // Top to bottom, a step toward the bottom colour on every row.
      for (int y = 1; y < kItemSize; ++y) {
        EXPECT_LE(GetBValue(shown.At(end.x, y)), GetBValue(shown.At(end.x, y - 1))) << y;
        EXPECT_GE(GetGValue(shown.At(end.x, y)), GetGValue(shown.At(end.x, y - 1))) << y;
      }
    }
  }
  // Back to none: the bar shows exactly as before any fill.
  ASSERT_EQ(1, bar_.SetBackgroundFill(NavBackgroundFill{}));
  const Pixels none = Shown();
  ASSERT_EQ(1, bar_.SetBackgroundFill(Solid(kRed, 255)));
  Shown();
  ASSERT_EQ(1, bar_.SetBackgroundFill(NavBackgroundFill{}));
  EXPECT_EQ(none.pixels, Shown().pixels);
}

TEST_F(NavigationFillTest, ItemsDrawOverTheFillAndAFillGivenAtAttachLooksTheSameAsOneSetLater) {
  const NavBackgroundFill fill = Gradient(kBlue, kGreen);
  ASSERT_EQ(1, bar_.SetBackgroundFill(fill));
  const Pixels set = Shown();
  // The selected item's sheen lies over the fill; the icons are there.
  EXPECT_GT(Brightness(set.At(2, 30)), Brightness(set.At(87, 30)) + 30);
  EXPECT_GT(ChannelDistance(set.At(42, 30), set.At(87, 30)), 60) << "icon of item 1";
  bar_.Detach();
  EXPECT_EQ(NavFillKind::kNone, bar_.BackgroundFill().kind) << "the fill is forgotten with the window";

  // Attached with the fill, and attached without it and given it later.
  auto attach = [this](NavigationBar& bar, const NavAttachOptions& options) {
    ASSERT_GT(bar.Attach(canvas_, kItemSize, kItemSize, options), 0);
    for (const char* title : {"一", "二", "三"}) {
      NavItemOptions item;
      item.title = title;
      item.select = 1;
      ASSERT_EQ(1, bar.AddItem(item));
    }
  };
  auto shown = [this](NavigationBar& bar) {
    PumpUntil([&] { return bar.IsDirty() == 0; }, 2000);
    UpdateWindow(canvas_);
    return CaptureClient(canvas_);
  };
  NavAttachOptions options;
  options.textColour = 0xFFFFFF;
  options.singleSelection = 1;
  options.backgroundFill = fill;
  NavigationBar first;
  attach(first, options);
  const Pixels fromAttach = shown(first);
  first.Detach();
  options.backgroundFill = NavBackgroundFill{};
  NavigationBar second;
  attach(second, options);
  ASSERT_EQ(1, second.SetBackgroundFill(fill));
  EXPECT_EQ(fromAttach.pixels, shown(second).pixels);
  EXPECT_EQ(set.At(87, 40), fromAttach.At(87, 40));
}

TEST_F(NavigationFillTest, AFadeRestoresTheFillUnderItsItem) {
  ASSERT_EQ(1, bar_.SetBackgroundFill(Solid(kRed, 200, 10)));
  const Pixels before = Shown();
  Send(WM_MOUSEMOVE, 130, 40);
  Send(WM_MOUSEHOVER, 130, 40);
  Tick(8);
  const Pixels lit = Shown();
  EXPECT_GT(Brightness(lit.At(92, 20)), Brightness(before.At(92, 20)) + 20) << "the hover highlight";
  Send(WM_MOUSELEAVE, 0, 0);
  Tick(9);
  EXPECT_EQ(before.pixels, Shown().pixels) << "the item faded back to something other than the fill";
}

TEST_F(NavigationFillTest, AnUnattachedBarTakesNoFill) {
  NavigationBar unattached;
  EXPECT_EQ(0, unattached.SetBackgroundFill(Solid(kRed, 255)));
  EXPECT_EQ(NavFillKind::kNone, unattached.BackgroundFill().kind);
  // An unknown kind is no fill at all.
  NavBackgroundFill strange = Solid(kRed, 255);
  strange.kind = static_cast<NavFillKind>(77);
  const Pixels none = Shown();
  ASSERT_EQ(1, bar_.SetBackgroundFill(strange));
  EXPECT_EQ(NavFillKind::kNone, bar_.BackgroundFill().kind);
  EXPECT_EQ(none.pixels, Shown().pixels);
}

TEST_F(NavigationFillTest, ChangingFillsLeaksNoGdiObjectsAndNoSurfaces) {
  NavBackgroundFill rounded = Gradient(kBlue, kGreen);
  rounded.cornerSize = 12;
  auto cycle = [&] {
    bar_.SetBackgroundFill(rounded);
    Shown();
    Send(WM_MOUSEMOVE, 130, 40);
    Tick(3);
    Send(WM_MOUSELEAVE, 0, 0);
    Tick(9);
    bar_.SetBackgroundFill(Solid(kRed, 128));
    Shown();
  };
  ExpectNothingLeaks(1, 15, cycle, {MemorySurfacesRow(), GdiObjectsRow()}, [] { PumpMessagesFor(0); });
}

}  // namespace
}  // namespace corvelle::test
