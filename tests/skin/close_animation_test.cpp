// Close animations: the frames of every kind, and the animation driven on a
// real skinned window through WM_CLOSE, the close button and the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "skin/close_animation.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "support/message_pump.h"
#include "support/screen_pixels.h"

namespace corvelle::test {
namespace {

// CloseFrame initialisers in this table run x, y, width, height, alpha, sleepMs, as the
// comparisons below read them; start is a RECT, so its right and bottom are edges, not sizes.
struct FinalFrameCase {
  int kind;
  RECT start;
  CloseFrame last;
};

// Steps are whole tenths of the size: 856 / 10 = 85 and 645 / 10 = 64, so after ten steps a
// shrinking side keeps its remainder, 856 - 850 = 6 wide or 645 - 640 = 5 high. The shrink moves x
// by 42.5 but drops the half in every step, hence 40 + 420 and not 40 + 425. The pulse gains 5 * 8
// and loses 5 * 9, so it ends at x 35, five left of where it began.
TEST(CloseAnimationFrames, LastFrameOfEveryKind) {
  const RECT r{40, 30, 40 + 856, 30 + 645};
  const FinalFrameCase cases[] = {
      // shrink toward the centre: dx 85 (42.5 per step), dy 64 (32 per step)
      {kCloseShrink, r, {40 + 420, 30 + 320, 856 - 850, 645 - 640, 5, 10}},
      // pulse: dx 17, dy 12; five steps in (x + 8 each), five out (x - 9 each)
      {kClosePulse, r, {35, 30, 856, 645, 5, 10}},
      {kCloseFade, r, {40, 30, 856, 645, 0, 1}},
      {kCloseFoldHorizontal, r, {40, 30 + 320, 856, 5, 5, 10}},
      {kCloseCollapseUp, r, {40, 30, 856, 5, 5, 10}},
      {kCloseCollapseDown, r, {40, 30 + 640, 856, 5, 5, 10}},
      {kCloseCollapseLeft, r, {40, 30, 6, 645, 5, 10}},
      {kCloseCollapseRight, r, {40 + 850, 30, 6, 645, 5, 10}},
      {kCloseFoldVertical, r, {40 + 420, 30, 6, 645, 5, 10}},
  };
  for (const FinalFrameCase& c : cases) {
    const std::vector<CloseFrame> frames = CloseAnimationFrames(c.kind, c.start);
    // A wrong count ends the test here, because back() on an empty vector would be undefined.
    ASSERT_EQ(10u, frames.size()) << "kind " << c.kind;
    const CloseFrame& f = frames.back();
    EXPECT_EQ(c.last.x, f.x) << "kind " << c.kind;
    EXPECT_EQ(c.last.y, f.y) << "kind " << c.kind;
    EXPECT_EQ(c.last.width, f.width) << "kind " << c.kind;
    EXPECT_EQ(c.last.height, f.height) << "kind " << c.kind;
    EXPECT_EQ(c.last.alpha, f.alpha) << "kind " << c.kind;
    EXPECT_EQ(c.last.sleepMs, f.sleepMs) << "kind " << c.kind;
  }
}

// Height loses 64 a step while y gains 32, which keeps the middle row in place: frame 1 is 132 and
// 581, frame 10 is 100 + 320 = 420 and 645 - 640 = 5. Alpha is 255 - 25 * n and the sleep 20 - n,
// so the ten sleeps add up to 145 ms.
TEST(CloseAnimationFrames, KindFourAddsThirtyTwoEveryStepAndFades) {
  const std::vector<CloseFrame> frames = CloseAnimationFrames(kCloseFoldHorizontal, RECT{0, 100, 856, 745});
  ASSERT_EQ(10u, frames.size());
  const struct {
    int y, height, alpha;
    DWORD sleepMs;
  } expected[] = {{132, 581, 230, 19}, {164, 517, 205, 18}, {196, 453, 180, 17}, {228, 389, 155, 16},
                  {260, 325, 130, 15}, {292, 261, 105, 14}, {324, 197, 80, 13},  {356, 133, 55, 12},
                  {388, 69, 30, 11},   {420, 5, 5, 10}};
  for (size_t i = 0; i < 10; ++i) {
    const CloseFrame& f = frames[i];
    EXPECT_EQ(expected[i].y, f.y) << "frame " << i + 1;
    EXPECT_EQ(expected[i].height, f.height) << "frame " << i + 1;
    EXPECT_EQ(expected[i].alpha, f.alpha) << "frame " << i + 1;
    EXPECT_EQ(expected[i].sleepMs, f.sleepMs) << "frame " << i + 1;
  }
}

TEST(CloseAnimationFrames, PulseShrinksThenGrowsBack) {
  const std::vector<CloseFrame> frames = CloseAnimationFrames(kClosePulse, RECT{0, 0, 856, 645});
  ASSERT_EQ(10u, frames.size());
  // Index 4 is the fifth frame, the turning point: 856 - 85 = 771 wide and 645 - 60 = 585 high.
  // The table above covers the tenth frame, where the size is back to the full one.
  EXPECT_EQ(856 - 5 * 17, frames[4].width);
  EXPECT_EQ(645 - 5 * 12, frames[4].height);
  EXPECT_EQ(40, frames[4].x);  // five additions of 8.5, truncated each time
  EXPECT_EQ(30, frames[4].y);
  const DWORD sleeps[] = {28, 26, 24, 22, 20, 18, 16, 14, 12, 10};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sleeps[i], frames[static_cast<size_t>(i)].sleepMs);
}

// The rectangle does not start at 0, so a width taken from right alone would show as 105 instead
// of 100. The sleeps add up to 312 for the first six frames and 4 for the rest; the last four
// would drop to zero or below without the floor of 1.
TEST(CloseAnimationFrames, FadeSleepsShrinkAndNeverGoBelowOne) {
  const std::vector<CloseFrame> frames = CloseAnimationFrames(kCloseFade, RECT{5, 6, 105, 56});
  ASSERT_EQ(10u, frames.size());
  const DWORD sleeps[] = {77, 71, 62, 50, 35, 17, 1, 1, 1, 1};
  DWORD total = 0;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(sleeps[i], frames[static_cast<size_t>(i)].sleepMs);
    EXPECT_EQ(5, frames[static_cast<size_t>(i)].x);
    EXPECT_EQ(100, frames[static_cast<size_t>(i)].width);
    total += frames[static_cast<size_t>(i)].sleepMs;
  }
  EXPECT_EQ(316u, total);
  EXPECT_EQ(0, frames.back().alpha);
}

// A kind without an animation gives an empty vector rather than one still frame, so a caller has
// to check for that before it takes a first or last frame.
TEST(CloseAnimationFrames, OtherKindsPlayNothing) {
  for (int kind : {0, -1, 10, 99}) EXPECT_TRUE(CloseAnimationFrames(kind, RECT{0, 0, 100, 100}).empty()) << kind;
}

// The window's own procedure: records where the window is when the close
// reaches it (after the animation) and then lets it be destroyed.
struct CloseSeen {
  bool closed = false;
  // Screen coordinates, as GetWindowRect gives them, so they compare directly with the frame
  // positions.
  RECT rect{};
  LONG_PTR exStyle = 0;
  // Tick count when WM_CLOSE arrived; the difference from a tick taken before the close is the
  // time the animation used.
  DWORD at = 0;
};
// The window procedure has no way to the fixture object, so what it saw goes through this global.
// It has to be reset before every close that is checked, or an earlier result would pass for the
// new one.
CloseSeen g_seen;

LRESULT CALLBACK ClosingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    g_seen.closed = true;
    // Everything is read before the message goes on, because DefWindowProcA answers WM_CLOSE by
    // destroying the window.
    GetWindowRect(hwnd, &g_seen.rect);
    g_seen.exStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    g_seen.at = GetTickCount();
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class CloseAnimationWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SkinStartup();
    g_seen = CloseSeen{};
    // A window class lives as long as the process and a second registration of its name fails, so
    // the result is kept across tests; a failed attempt is repeated by the next test.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = ClosingProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
      wc.lpszClassName = "CorvelleClosingTestWindow";
      registered = RegisterClassExA(&wc) != 0;
    }
    backdrop_ = CreateSolidPopup(RGB(250, 250, 250), 0, 0, 1000, 800);
  }
  void TearDown() override {
    // A test that closed its window leaves a dead handle here, so destruction is attempted just
    // for a window that still exists.
    if (IsWindow(window_)) DestroyWindow(window_);
    DestroyWindow(backdrop_);
    PumpMessagesFor(20);
  }

  // window_ holds the latest window alone, so a test that calls this repeatedly must have closed
  // the previous one; TearDown would not destroy it. The pumping at the end gives the window time
  // to paint before its picture is animated.
  HWND CreateSkinned(int kind, int width = 856, int height = 645) {
    window_ = CreateWindowExA(0, "CorvelleClosingTestWindow", "关闭动画", WS_POPUP, 40, 30, width, height, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    SkinWindowOptions options;
    options.bodyColour = 0x00E080;
    SkinWindow(window_, options);
    SetCloseAnimation(window_, kind);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    UpdateWindow(window_);
    PumpMessagesFor(100);
    return window_;
  }

  HWND window_ = nullptr;
  HWND backdrop_ = nullptr;
};

struct DrivenCase {
  int kind;
  RECT expected;  // window rectangle when the close goes on
  DWORD minMs;    // sleeping the animation must take (how quick a close without one is: bench/close_animation.cpp)
};

// The minimum times lie slightly under the sums of the sleeps, which leaves room for the coarse
// tick count: 145 ms against 140, 316 against 300, and for the pulse 28 + 26 + ... + 10 = 190
// against 185.
TEST_F(CloseAnimationWindow, WmCloseEndsAtTheLastFrameOfItsKind) {
  const DrivenCase cases[] = {
      {kCloseFoldHorizontal, RECT{40, 30 + 320, 40 + 856, 30 + 325}, 140},
      {kCloseFade, RECT{40, 30, 40 + 856, 30 + 645}, 300},
      {kClosePulse, RECT{35, 30, 35 + 856, 30 + 645}, 185},
      {kCloseNone, RECT{40, 30, 40 + 856, 30 + 645}, 0},
  };
  for (const DrivenCase& c : cases) {
    g_seen = CloseSeen{};
    HWND hwnd = CreateSkinned(c.kind);
    const DWORD start = GetTickCount();
    // SendMessageA to a window of the same thread returns after its procedure is done, so the
    // animation, the recording and the destruction are over when the checks start.
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(g_seen.closed) << "kind " << c.kind;
    const DWORD took = g_seen.at - start;
    EXPECT_EQ(c.expected.left, g_seen.rect.left) << "kind " << c.kind;
    EXPECT_EQ(c.expected.top, g_seen.rect.top) << "kind " << c.kind;
    EXPECT_EQ(c.expected.right, g_seen.rect.right) << "kind " << c.kind;
    EXPECT_EQ(c.expected.bottom, g_seen.rect.bottom) << "kind " << c.kind;
    EXPECT_GE(took, c.minMs) << "kind " << c.kind;
    // Fading needs the layered style, which the window was created without; a close without an
    // animation must leave the style alone.
    EXPECT_EQ(c.kind != kCloseNone, (g_seen.exStyle & WS_EX_LAYERED) != 0) << "kind " << c.kind;
    EXPECT_FALSE(IsWindow(hwnd)) << "kind " << c.kind;
  }
}

TEST_F(CloseAnimationWindow, FramesShowTheWindowsPictureFadingOnTheScreen) {
  HWND hwnd = CreateSkinned(kCloseFoldHorizontal);
  const COLORREF shown = ScreenPixel(40 + 400, 30 + 320);
  const COLORREF backdrop = RGB(250, 250, 250);
  // With too little contrast the blended colour would lie close to both the window and the
  // backdrop, and the pixel check below would prove nothing.
  ASSERT_GT(ColourDistance(shown, backdrop), 60) << "the window must stand out from its backdrop";
  CloseAnimation animation(hwnd, kCloseFoldHorizontal);
  ASSERT_TRUE(animation.Playable());
  // Frames count from 1 here. The fifth spans rows 30 + 160 = 190 to 190 + 325 = 515, so the
  // sample at row 352 is inside it and the one at row 130 is above it.
  animation.ShowFrame(5);  // y + 160, height 325, alpha 130
  // Centre rows stay the same picture rows (stretched), at alpha 130.
  EXPECT_TRUE(WaitForScreenPixel(40 + 400, 30 + 322, BlendColour(shown, 130, backdrop), 12, 2000))
      << std::hex << ScreenPixel(40 + 400, 30 + 322) << " vs " << BlendColour(shown, 130, backdrop);
  // Above the folded frame the backdrop shows.
  EXPECT_TRUE(WaitForScreenPixel(40 + 400, 30 + 100, backdrop, 2, 2000)) << std::hex << ScreenPixel(440, 130);
}

TEST_F(CloseAnimationWindow, CloseButtonPlaysTheAnimation) {
  HWND hwnd = CreateSkinned(kCloseFoldHorizontal);
  SkinnedWindow* record = SkinnedWindowOf(hwnd);
  ASSERT_NE(nullptr, record);
  const CaptionButton* close = nullptr;
  for (const CaptionButton& b : record->Caption()) {
    if (b.kind == kCaptionClose) close = &b;
  }
  ASSERT_NE(nullptr, close);
  const int x = static_cast<int>(close->rect.x + close->rect.width / 2);
  const int y = static_cast<int>(close->rect.y + close->rect.height / 2);
  SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  ASSERT_TRUE(PumpUntil([] { return g_seen.closed; }, 3000));
  EXPECT_EQ(30 + 320, g_seen.rect.top);
  EXPECT_EQ(5, g_seen.rect.bottom - g_seen.rect.top);
  EXPECT_TRUE(PumpUntil([hwnd] { return !IsWindow(hwnd); }, 1000));
}

// Bit 29 of the key message's lParam says that Alt is down and the low word is a repeat count of
// 1; without that bit the message would not describe Alt+F4.
TEST_F(CloseAnimationWindow, AltF4PlaysTheAnimation) {
  HWND hwnd = CreateSkinned(kCloseFoldHorizontal);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  PumpMessagesFor(50);
  // Alt+F4 reaches the default procedure as a system key and becomes SC_CLOSE.
  SendMessageA(hwnd, WM_SYSKEYDOWN, VK_F4, (1 << 29) | 1);
  ASSERT_TRUE(PumpUntil([] { return g_seen.closed; }, 3000));
  EXPECT_EQ(30 + 320, g_seen.rect.top);
  EXPECT_EQ(5, g_seen.rect.bottom - g_seen.rect.top);
}

}  // namespace
}  // namespace corvelle::test
