// Shadow windows on the real test display: geometry, what the compositor shows
// through and around them, mouse input, and how they follow their owner.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "graphics/drawing_primitives.h"
#include "graphics/window_subclass.h"
#include "skin/shadow_window.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "support/gdi_object_probe.h"
#include "support/message_pump.h"
#include "support/screen_pixels.h"
#include "support/synthetic_input.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

constexpr COLORREF kBackdrop = RGB(250, 250, 250);

// Catches the owner's non-client presses before anything starts a move loop.
std::vector<WPARAM> g_captionPresses;
WNDPROC g_recorderPrevious = nullptr;
LRESULT CALLBACK CaptionPressRecorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCLBUTTONDOWN) {
    g_captionPresses.push_back(wParam);
    return 0;
  }
  return CallPreviousWindowProc(g_recorderPrevious, hwnd, message, wParam, lParam);
}

class ShadowWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SkinStartup();
    background_ = CreateSolidPopup(kBackdrop, 0, 0, 700, 500);
    ASSERT_NE(nullptr, background_);
    // A loaded compositor can show a new window late: every test starts with
    // the backdrop on the screen, not what earlier tests left there.
    ASSERT_TRUE(PumpUntil(
        [] {
          for (const POINT& p : {POINT{2, 2}, POINT{350, 250}, POINT{697, 497}}) {
            if (ColourDistance(ScreenPixel(p.x, p.y), kBackdrop) > 2) return false;
          }
          return true;
        },
        5000))
        << "the backdrop never showed";
  }
  void TearDown() override {
    for (HWND hwnd : owners_) {
      if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    DestroyWindow(background_);
    PumpMessagesFor(20);
  }

  // A skinned, visible owner of the given size at (x, y) (a plain coloured
  // popup underneath, so that it can really be dragged).
  HWND CreateOwner(int x, int y, int width, int height, bool show = true) {
    HWND hwnd = CreateSolidPopup(RGB(30, 90, 200), x, y, width, height);
    if (!show) ShowWindow(hwnd, SW_HIDE);
    SkinWindowOptions options;
    options.resizable = false;
    options.bodyColour = 0xC0C0C0;  // light, so that a shadow over it shows
    SkinWindow(hwnd, options);
    owners_.push_back(hwnd);
    if (show) {
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return hwnd;
  }
  static HWND ShadowOf(HWND owner) {
    const SkinnedWindow* record = SkinnedWindowOf(owner);
    return record != nullptr ? record->Shadow().Window() : nullptr;
  }
  static RECT Rect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
  }
  // The screen rectangle once it shows the same picture twice in a row, 30 ms
  // apart (at most 3 s of waiting).
  static ScreenGrid SettledScreen(int x, int y, int width, int height) {
    ScreenGrid last = CaptureScreen(x, y, width, height);
    PumpUntil(
        [&] {
          PumpMessagesFor(30);
          ScreenGrid now = CaptureScreen(x, y, width, height);
          const bool same = now.pixels == last.pixels;
          last = std::move(now);
          return same;
        },
        3000);
    return last;
  }
  // The screen is darker than the backdrop at (x, y) by more than `by`.
  static bool DarkAt(int x, int y, int by) { return GetRValue(ScreenPixel(x, y)) < GetRValue(kBackdrop) - by; }

  HWND background_ = nullptr;
  std::vector<HWND> owners_;
};

TEST_F(ShadowWindowTest, SizeFifteenAroundThreeHundredByOneFiftyIsThreeThirtyByOneEightyFifteenUpAndLeft) {
  HWND owner = CreateOwner(100, 120, 300, 150);
  ShadowOptions options;
  options.size = 15;
  ASSERT_EQ(1, SetWindowShadow(owner, options));
  HWND shadow = ShadowOf(owner);
  ASSERT_NE(nullptr, shadow);

  const RECT r = Rect(shadow);
  EXPECT_EQ(85, r.left);
  EXPECT_EQ(105, r.top);
  EXPECT_EQ(330, r.right - r.left);
  EXPECT_EQ(180, r.bottom - r.top);
  char className[32] = {};
  GetClassNameA(shadow, className, sizeof className);
  EXPECT_STREQ("yinyWindow", className);
  EXPECT_EQ(owner, GetWindow(shadow, GW_OWNER));
  EXPECT_TRUE(IsWindowVisible(shadow));
  const LONG_PTR exStyle = GetWindowLongPtrA(shadow, GWL_EXSTYLE);
  EXPECT_EQ(WS_EX_LAYERED | WS_EX_TRANSPARENT, exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT));
  EXPECT_EQ(15, ReadProp(shadow, prop::kShadowSize));
  EXPECT_EQ(15, ReadProp(shadow, prop::kShadowSides));
  EXPECT_EQ(80, ReadProp(shadow, prop::kShadowAlpha));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(owner), ReadProp(shadow, prop::kShadowOwner));
}

TEST_F(ShadowWindowTest, UnskinnedWindowGetsNoShadow) {
  HWND plain = CreateSolidPopup(RGB(0, 0, 0), 50, 50, 100, 100);
  const int before = ThreadWindowCount();
  EXPECT_EQ(0, SetWindowShadow(plain));
  EXPECT_EQ(0, SetWindowShadow(nullptr));
  EXPECT_EQ(before, ThreadWindowCount());
  DestroyWindow(plain);
}

TEST_F(ShadowWindowTest, LayeredAlphaIsRealOnTheScreen) {
  // A solid red picture pushed at alpha 128 over the light backdrop shows
  // half way between the two.
  HWND probe = CreateWindowExA(WS_EX_LAYERED, kShadowClassName, "", WS_POPUP, 200, 200, 60, 40, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, probe);
  ShowWindow(probe, SW_SHOW);
  SetForegroundWindow(probe);
  MemorySurface surface(60, 40);
  {
    HBITMAP bitmap = surface.Bitmap();
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    auto* pixels = static_cast<DWORD*>(info.bmBits);
    for (int i = 0; i < 60 * 40; ++i) pixels[i] = 0xFFFF0000u;  // opaque red, premultiplied
  }
  for (int alpha : {128, 255, 40}) {
    LayeredUpdate update;
    update.source = surface.Dc();
    update.alpha = alpha;
    UpdateLayeredFromDc(probe, update);
    const COLORREF expected = BlendColour(RGB(255, 0, 0), alpha, kBackdrop);
    EXPECT_TRUE(WaitForScreenPixel(230, 220, expected, 4, 2000))
        << "alpha " << alpha << ": screen shows " << std::hex << ScreenPixel(230, 220) << ", expected " << expected;
  }
  DestroyWindow(probe);
}

TEST_F(ShadowWindowTest, OwnerAreaIsFullyTransparentAndTheBandIsDarkened) {
  HWND owner = CreateOwner(100, 120, 300, 150);
  // The skinned body, not the popup's own blue, before the picture without a
  // shadow is taken: a loaded compositor can show the change late.
  ASSERT_TRUE(PumpUntil([] { return ColourDistance(ScreenPixel(250, 195), RGB(30, 90, 200)) > 40; }, 5000));
  const ScreenGrid without = SettledScreen(70, 90, 360, 210);
  ShadowOptions options;
  options.size = 15;
  options.alpha = 200;
  ASSERT_EQ(1, SetWindowShadow(owner, options));
  ASSERT_TRUE(PumpUntil([] { return DarkAt(100 + 150, 120 + 150 + 1, 60); }, 3000)) << "no shadow under the owner";
  const ScreenGrid with = SettledScreen(70, 90, 360, 210);

  // Inside the owner (away from the rounded corners of the cut-out) nothing changes.
  int changedInside = 0;
  for (int y = 30 + 10; y < 30 + 150 - 10; y += 3) {
    for (int x = 30 + 10; x < 30 + 300 - 10; x += 3) {
      if (ColourDistance(with.At(x, y), without.At(x, y)) > 2) ++changedInside;
    }
  }
  EXPECT_EQ(0, changedInside);
  // The band below and right of the owner is darker than the backdrop; far
  // outside the shadow the backdrop is untouched.
  // The shadow fades out over a few pixels: darkest next to the owner.
  const int nextTo = GetRValue(with.At(30 + 150, 30 + 150 + 1));
  const int further = GetRValue(with.At(30 + 150, 30 + 150 + 4));
  const int rightSide = GetRValue(with.At(30 + 300 + 1, 30 + 75));
  EXPECT_LT(nextTo, further);
  EXPECT_LT(further, GetRValue(kBackdrop));
  EXPECT_LT(nextTo, GetRValue(kBackdrop) - 60);
  EXPECT_LT(rightSide, GetRValue(kBackdrop) - 60);
  EXPECT_LE(ColourDistance(with.At(30 + 150, 30 + 150 + 12), kBackdrop), 2);
  EXPECT_LE(ColourDistance(with.At(2, 2), kBackdrop), 2);
}

TEST_F(ShadowWindowTest, SidesSixteenDoesNotCutTheOwnerOut) {
  HWND owner = CreateOwner(100, 120, 300, 150);
  const ScreenGrid without = SettledScreen(100, 120, 300, 150);
  // A narrow shadow whose outline reaches over the owner's edges.
  ShadowOptions options;
  options.size = 5;
  options.alpha = 255;
  options.sides = kShadowUncut;
  ASSERT_EQ(1, SetWindowShadow(owner, options));
  int changed = 0;
  EXPECT_TRUE(PumpUntil(
      [&] {
        const ScreenGrid with = CaptureScreen(100, 120, 300, 150);
        changed = 0;
        for (int y = 0; y < 150; y += 2) {
          for (int x = 0; x < 300; x += 2) {
            if (ColourDistance(with.At(x, y), without.At(x, y)) > 2) ++changed;
          }
        }
        return changed > 50;
      },
      3000))
      << "the uncut shadow should lie over the owner's edges (" << changed << " pixels changed)";
}

TEST_F(ShadowWindowTest, ClicksFallThroughUnlessDraggable) {
  HWND owner = CreateOwner(100, 120, 300, 150);
  ShadowOptions options;
  options.size = 15;
  ASSERT_EQ(1, SetWindowShadow(owner, options));
  HWND shadow = ShadowOf(owner);
  const POINT band{100 + 150, 120 + 150 + 2};
  EXPECT_TRUE(PumpUntil([&] { return WindowFromPoint(band) == background_; }, 3000));

  options.draggable = true;
  ASSERT_EQ(1, SetWindowShadow(owner, options));
  EXPECT_EQ(shadow, ShadowOf(owner)) << "new settings keep the same shadow window";
  EXPECT_EQ(0, GetWindowLongPtrA(shadow, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  EXPECT_TRUE(PumpUntil([&] { return WindowFromPoint(band) == shadow; }, 3000));

  // A real press on the shadow asks the owner for a caption drag (the move
  // itself is the system's, through the window manager's real pointer).
  g_captionPresses.clear();
  const WNDPROC previous = InstallWindowProc(owner, &CaptionPressRecorder);
  g_recorderPrevious = previous;
  // The press carries its own position: a pointer move the display reports
  // late cannot take the cursor elsewhere between a move and the press.
  INPUT inputs[3] = {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, band.x, band.y),
                     MouseInput(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, band.x, band.y),
                     MouseInput(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, band.x, band.y)};
  SendInput(3, inputs, sizeof(INPUT));
  EXPECT_TRUE(PumpUntil([] { return !g_captionPresses.empty(); }, 2000));
  ASSERT_EQ(1u, g_captionPresses.size());
  EXPECT_EQ(static_cast<WPARAM>(HTCAPTION), g_captionPresses[0]);
  RestoreWindowProc(owner, &CaptionPressRecorder, previous);
}

TEST_F(ShadowWindowTest, FollowsMovesWithoutRerenderingAndRerendersOnResize) {
  HWND owner = CreateOwner(100, 120, 300, 150);
  ShadowOptions options;
  options.size = 15;
  ASSERT_EQ(1, SetWindowShadow(owner, options));
  HWND shadow = ShadowOf(owner);
  SettledScreen(85, 105, 330, 180);
  const std::size_t renders = ShadowRenderCount();

  struct Move {
    int x, y;
  };
  for (const Move& move : {Move{200, 150}, Move{40, 60}, Move{333, 222}}) {
    SetWindowPos(owner, nullptr, move.x, move.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT r = Rect(shadow);
    EXPECT_EQ(move.x - 15, r.left);
    EXPECT_EQ(move.y - 15, r.top);
    EXPECT_EQ(330, r.right - r.left);
    EXPECT_EQ(180, r.bottom - r.top);
    // Wine workaround: the window manager's answer to a move comes later; taken
    // after the next move, it would put the owner back here.
    SettledScreen(move.x - 15, move.y - 15, 330, 180);
  }
  EXPECT_EQ(renders, ShadowRenderCount()) << "a plain move must not render the shadow again";

  // On screen the shadow went along: the band below the owner's new place is dark.
  EXPECT_TRUE(PumpUntil([] { return DarkAt(333 + 150, 222 + 150 + 1, 10); }, 3000))
      << std::hex << ScreenPixel(333 + 150, 222 + 150 + 1);

  SetWindowPos(owner, nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT r = Rect(shadow);
  EXPECT_EQ(430, r.right - r.left);
  EXPECT_EQ(230, r.bottom - r.top);
  EXPECT_EQ(333 - 15, r.left) << "a size-only change keeps the shadow's place";
  EXPECT_EQ(renders + 1, ShadowRenderCount());
}

TEST_F(ShadowWindowTest, HidesAndShowsWithItsOwnerAndGoesWithIt) {
  HWND owner = CreateOwner(100, 120, 300, 150);
  ShadowOptions options;
  options.size = 15;
  ASSERT_EQ(1, SetWindowShadow(owner, options));
  HWND shadow = ShadowOf(owner);
  ASSERT_TRUE(IsWindowVisible(shadow));

  SendMessageA(owner, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(IsWindowVisible(shadow));
  SendMessageA(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(IsWindowVisible(shadow));

  ShowWindow(owner, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(shadow));

  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(shadow));
}

TEST_F(ShadowWindowTest, AShadowDestroyedByItselfLeavesItsOwnerNoDeadHandleAndANewOneDraws) {
  ShadowOptions fifteen;
  fifteen.size = 15;
  const HWND owner = CreateOwner(100, 120, 300, 150);
  const auto shadowAnew = [&] { return SetWindowShadow(owner, fifteen) == 1 ? ShadowOf(owner) : nullptr; };
  const HWND first = shadowAnew();
  ASSERT_NE(nullptr, first);
  DestroyWindow(first);
  EXPECT_EQ(nullptr, ShadowOf(owner)) << "the owner no longer names the dead shadow";
  SetWindowPos(owner, nullptr, 140, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  const HWND second = shadowAnew();
  ASSERT_NE(nullptr, second);
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_EQ(125, Rect(second).left);
  // The new shadow is drawn: the band just below the owner is darkened.
  EXPECT_TRUE(PumpUntil([&] { return DarkAt(140 + 150, 150 + 150 + 3, 10); }, 3000));
}

TEST_F(ShadowWindowTest, HiddenOwnerGetsHiddenShadowShownWithItsFirstShow) {
  HWND owner = CreateOwner(100, 120, 300, 150, false);
  ShadowOptions options;
  options.size = 15;
  ASSERT_EQ(1, SetWindowShadow(owner, options));
  HWND shadow = ShadowOf(owner);
  EXPECT_FALSE(IsWindowVisible(shadow));
  SetWindowPos(owner, nullptr, 150, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(owner, SW_SHOWNA);
  EXPECT_TRUE(IsWindowVisible(shadow));
  EXPECT_EQ(135, Rect(shadow).left) << "shown where the owner is now";
  EXPECT_EQ(145, Rect(shadow).top);
}

TEST_F(ShadowWindowTest, CloseDestroysTheShadow) {
  HWND owner = CreateOwner(100, 120, 300, 150);
  ASSERT_EQ(1, SetWindowShadow(owner));
  HWND shadow = ShadowOf(owner);
  SendMessageA(owner, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(shadow));
  EXPECT_FALSE(IsWindow(owner));
}

TEST_F(ShadowWindowTest, TwoHundredShadowedLivesLeaveNothingBehind) {
  auto live = [] {
    // Shown without activation: no round trip to the window manager for focus.
    HWND owner = CreateWindowExA(0, kShadowClassName, "", WS_POPUP, 120, 130, 300, 150, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SkinWindow(owner);
    ShowWindow(owner, SW_SHOWNA);
    ShadowOptions options;
    options.size = 15;
    SetWindowShadow(owner, options);
    SetWindowPos(owner, nullptr, 140, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(owner, nullptr, 0, 0, 320, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    DestroyWindow(owner);
  };
  ExpectNothingLeaks(3, 200, live,
                     {ThreadWindowsRow(),
                      {"skin records", [] { return static_cast<long long>(SkinnedWindowCount()); }, 0, ""},
                      MemorySurfacesRow(),
                      GdiObjectsRow()},
                     [] { PumpMessagesFor(20); });
}

}  // namespace
}  // namespace corvelle::test
