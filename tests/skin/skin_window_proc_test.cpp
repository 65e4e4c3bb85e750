/*
 * Tests how skinned windows answer mouse, size, paint, system and teardown messages. The hit tests
 * come first and work on plain coordinates or hand-made records without a window. The others send
 * messages to real windows and compare the record's state, the caption paints an observer gathers
 * in g_paints, and the messages that reached the window's own procedure. Caption buttons and title
 * double clicks post their commands, so those tests run the queue before looking; a press on a
 * resize edge sends its command at once.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "support/message_pump.h"
#include "skin/container_state.h"
#include "skin/skin_hit_test.h"
#include "skin/skin_state.h"
#include "skin/skin_window_proc.h"
#include "skin/skin_window_setup.h"
#include "skin_core_fixture.h"
#include "skin/tooltip.h"

namespace corvelle::test {
namespace {

// ---------------------------------------------------------------------------
// Geometry on a record laid out like an 856 x 600 window with minimise,
// maximise and close buttons and a 25-pixel status bar of items 425/425/0.

void LayOut(SkinnedWindow& r) {
  // The band starts at 856 - 95 + 1 = 762, the rule the resize tests expect of a real window. The
  // box holds left, top, width and height.
  r.Caption().SetBand(IntBox{762, 0, 95, 22});
  const int kinds[] = {kCaptionMinimise, kCaptionMaxRestore, kCaptionClose};
  // The first button starts 2 pixels into the band and each next one follows after a gap of 1: 764
  // + 26 + 1 = 791, 791 + 26 + 1 = 818. The close button ends at 818 + 40 = 858.
  const float xs[] = {764, 791, 818};
  const float ws[] = {26, 26, 40};
  for (int i = 0; i < 3; ++i) {
    CaptionButton b;
    b.kind = kinds[i];
    b.rect = FloatBox{xs[i], 1, ws[i], 18};
    r.Caption().Add(b);
  }
  r.Status().SetHeight(25);
  // With a border of 3 the items cover x 3 to 428 and 428 to 853. The third has width 0, so no x
  // lies inside it.
  r.Status().Build(
      std::vector<StatusItem>{StatusItem{425, {}, {}, 0}, StatusItem{425, {}, {}, 0}, StatusItem{0, {}, {}, 0}}, 3, 856,
      600);
}

TEST(SkinHitTest, CaptionButtonsUseOpenRectangles) {
  SkinnedWindow r;
  LayOut(r);
  struct Case {
    int x, y, expected;
  };
  // The edges of a button do not count: the first runs from 764 to 790, so 765 and 789 hit and 764
  // and 790 miss. Vertically the edges are 1 and 19. At 857 the close button still hits, so the
  // band's right end, 762 + 95 = 857, must be let through.
  const Case cases[] = {
      {765, 10, 1}, {764, 10, 0}, {789, 10, 1}, {790, 10, 0}, {791, 10, 0}, {792, 10, 2}, {816, 10, 2},
      {817, 10, 0}, {818, 10, 0}, {819, 10, 3}, {857, 10, 3}, {858, 10, 0}, {800, 1, 0},  {800, 2, 2},
      {800, 18, 2}, {800, 19, 0}, {761, 10, 0}, {800, 23, 0}, {400, 10, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, HitTestCaptionButton(r, c.x, c.y)) << c.x << "," << c.y;
}

TEST(SkinHitTest, CaptionStripIsCheckedBeforeTheButtons) {
  SkinnedWindow r;
  LayOut(r);
  r.Caption().SetBand(IntBox{830, 0, 95, 22});  // strip now starts inside the close button
  // 820 is inside the close button but left of the strip, so it misses; 831 is inside both.
  EXPECT_EQ(0, HitTestCaptionButton(r, 820, 10));
  EXPECT_EQ(3, HitTestCaptionButton(r, 831, 10));
  // The strip's top counts too: y 4 is within the button's 1 to 19 but above the strip's 5.
  r.Caption().SetBand(IntBox{830, 5, 95, 22});
  EXPECT_EQ(0, HitTestCaptionButton(r, 840, 4));
}

TEST(SkinHitTest, StatusItemsUseOpenRectanglesInsideTheBar) {
  SkinnedWindow r;
  LayOut(r);
  struct Case {
    int x, y, expected;
  };
  // The bar's top is 600 - 25 - 3 - 1 = 571 and its bottom 571 + 25 = 596. Both lines miss, as
  // does x 428, where the two items meet.
  const Case cases[] = {
      {4, 580, 1},   {3, 580, 0},   {427, 580, 1}, {428, 580, 0}, {429, 580, 2}, {852, 580, 2},
      {853, 580, 0}, {200, 571, 0}, {200, 572, 1}, {200, 595, 1}, {200, 596, 0}, {200, 500, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, r.Status().ItemAt(c.x, c.y)) << c.x << "," << c.y;
  // Without a height there is no bar, so the items built earlier can no longer be hit.
  r.Status().SetHeight(0);
  EXPECT_EQ(0, r.Status().ItemAt(200, 580));
}

TEST(SkinHitTest, ResizeZonesInOrder) {
  // Zones 1 to 4 are the edges and 5 to 8 the corners. The last digit of the command differs from
  // the zone, for example zone 4 gives 0xF006 and zone 5 gives 0xF004, so both are listed.
  struct Case {
    int x, y, zone, cursor;
    WPARAM command;
  };
  // 856 x 600 client, border 3: edges first, then corners.
  const Case cases[] = {
      {0, 300, 1, 32644, 0xF001},
      {3, 300, 1, 32644, 0xF001},
      {4, 300, 0, 0, 0},
      {2, 11, 1, 32644, 0xF001},
      {2, 589, 1, 32644, 0xF001},
      {855, 300, 2, 32644, 0xF002},
      {853, 300, 2, 32644, 0xF002},
      {852, 300, 0, 0, 0},
      {400, 0, 3, 32645, 0xF003},
      {400, 2, 3, 32645, 0xF003},
      {400, 3, 3, 32645, 0xF003},
      {400, 4, 0, 0, 0},
      {400, 5, 0, 0, 0},
      {400, 597, 4, 32645, 0xF006},
      {400, 599, 4, 32645, 0xF006},
      {11, 1, 3, 32645, 0xF003},
      {2, 2, 5, 32642, 0xF004},
      {10, 10, 5, 32642, 0xF004},
      {0, 10, 5, 32642, 0xF004},
      {846, 5, 6, 32643, 0xF005},
      {853, 2, 6, 32643, 0xF005},
      {5, 590, 7, 32643, 0xF007},
      {10, 599, 7, 32643, 0xF007},
      {850, 595, 8, 32642, 0xF008},
      {855, 599, 8, 32642, 0xF008},
      {400, 300, 0, 0, 0},
      {20, 20, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // An edge includes the line at the border width itself: x 3 is on the left edge, x 4 is not.
    // Corners reach further, to 10 pixels along each side, so (0, 10) is the top-left corner while
    // (2, 11) is the left edge.
    const ResizeZone z = FindResizeZone(c.x, c.y, 856, 600, 3);
    EXPECT_EQ(c.zone, z.zone) << c.x << "," << c.y;
    EXPECT_EQ(c.cursor, z.cursorId) << c.x << "," << c.y;
    EXPECT_EQ(c.command, z.command) << c.x << "," << c.y;
  }
}

// ---------------------------------------------------------------------------
// Behaviour through messages on real skinned windows.

struct PaintCall {
  // The button's position in the caption, counted from 1.
  int button;
  bool pressed;
  // 0 for the plain and the pressed look; a fade uses multiples of 30 up to 240.
  int alpha;
  // Lets whole sequences of paints be compared with one EXPECT_EQ, including their order.
  bool operator==(const PaintCall& o) const { return button == o.button && pressed == o.pressed && alpha == o.alpha; }
};

// Global because RecordPaint is a free function and cannot reach the fixture. SetUp empties it for
// each test.
std::vector<PaintCall> g_paints;

// The window is not kept, so a test with two skinned windows gets the paints of both in one list.
void RecordPaint(HWND, int button, bool pressed, int alpha) { g_paints.push_back({button, pressed, alpha}); }

class SkinWindowProcTest : public SkinCoreTest {
 protected:
  void SetUp() override {
    // The base goes first because it starts the engine whose state is changed below.
    SkinCoreTest::SetUp();
    g_paints.clear();
    SetCaptionPaintObserver(RecordPaint);
    // While this flag is set, the next WM_SIZE cancels the full redraw and clears the flag.
    // Clearing it here makes a test independent of whether it is the first to size a window.
    SkinEngine().firstSize = false;
  }
  void TearDown() override {
    // Taken off before the base destroys the windows, so their last messages cannot add paints.
    SetCaptionPaintObserver(nullptr);
    SkinCoreTest::TearDown();
  }

  // 856 x 600 window with minimise, maximise and close (buttons 1, 2, 3).
  HWND MakeSkinnedWindow(SkinWindowOptions options = {}, DWORD style = kMinMaxStyle) {
    HWND hwnd = CreateTopWindow(style);
    Skin(hwnd, options);
    return hwnd;
  }
  // The window must be skinned and alive, as the result is not checked. The reference ends with
  // the window, so don't use it after DestroyWindow.
  static SkinnedWindow& RecordOf(HWND hwnd) { return *SkinnedWindowOf(hwnd); }
  // What has arrived so far, without running the queue: enough for commands that are sent, too
  // early for those that are posted.
  std::vector<WPARAM> SystemCommands() {
    std::vector<WPARAM> out;
    for (const RecordedMessage& m : Received(WM_SYSCOMMAND)) out.push_back(m.wParam);
    return out;
  }
  // Posted commands reach the window's own procedure once the queue runs.
  // The system commands the window got, once at least `expected` came (at
  // most 2 s of waiting) and a moment more has shown no others follow.
  std::vector<WPARAM> PumpedSystemCommands(std::size_t expected = 0) {
    // With 0 expected the condition holds at once, so an unwanted command has to show up in the
    // short pump that follows. A time-out is not reported here; the caller's comparison fails
    // instead.
    PumpUntil([this, expected] { return SystemCommands().size() >= expected; }, 2000);
    PumpMessagesFor(30);
    return SystemCommands();
  }
  static constexpr int kCloseX = 830;  // inside button 3 (818..858)
  static constexpr int kMaxX = 800;    // inside button 2 (791..817)
  static constexpr int kMinX = 775;    // inside button 1 (764..790)
  // Below the top resize border: at y 2 a press over a button starts a resize instead.
  static constexpr int kButtonY = 10;
};

TEST_F(SkinWindowProcTest, UnhandledMessagesReachTheOwnProcedure) {
  HWND hwnd = MakeSkinnedWindow();
  // The own procedure's answer must come back through the skin's procedure unchanged, along with
  // both parameters.
  EXPECT_EQ(4242, SendMessageA(hwnd, WM_USER + 7, 1, 2));
  ASSERT_EQ(1u, Received(WM_USER + 7).size());
  EXPECT_EQ(1u, Received(WM_USER + 7)[0].wParam);
  EXPECT_EQ(2, Received(WM_USER + 7)[0].lParam);
}

TEST_F(SkinWindowProcTest, HoverFadesInWithAlphaSteps30) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  r.SetMouseInside(true);  // no leave tracking in a test without a real pointer
  SendMouse(hwnd, WM_MOUSEMOVE, kCloseX, kButtonY);
  EXPECT_EQ(3, r.Caption().Hover().Hot());
  // The hot button is kept twice, in the window's record and in the engine state, and both must
  // agree.
  EXPECT_EQ(3, SkinEngine().hotCaptionButton);
  EXPECT_EQ(3, r.Caption().Hover().FadingIn().button);
  EXPECT_EQ(0, r.Caption().Hover().FadingIn().step);
  EXPECT_TRUE(r.Caption().Hover().Timed());
  // Ten ticks give eight paints: step n paints alpha 30 * n, and at step 8, alpha 240, the fade-in
  // stops painting.
  Tick(hwnd, 10);
  std::vector<PaintCall> expected;
  for (int n = 1; n <= 8; ++n) expected.push_back({3, false, 30 * n});
  EXPECT_EQ(expected, g_paints);
  EXPECT_EQ(8, r.Caption().Hover().FadingIn().step);
  // The pointer is still over the strip, so the timer keeps running.
  EXPECT_TRUE(r.Caption().Hover().Timed());
  EXPECT_EQ(3, r.Caption().Hover().Hot());
}

TEST_F(SkinWindowProcTest, MovingToAnotherButtonFadesTheFirstOut) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  r.SetMouseInside(true);
  SendMouse(hwnd, WM_MOUSEMOVE, kCloseX, kButtonY);
  // The close button is fully lit before the pointer moves on.
  Tick(hwnd, 8);
  g_paints.clear();
  SendMouse(hwnd, WM_MOUSEMOVE, kMaxX, kButtonY);
  EXPECT_EQ(2, r.Caption().Hover().Hot());
  EXPECT_EQ(2, r.Caption().Hover().FadingIn().button);
  EXPECT_EQ(3, r.Caption().Hover().FadingOut().button);
  EXPECT_EQ(0, r.Caption().Hover().FadingOut().step);
  EXPECT_TRUE(g_paints.empty());  // nothing was fading out yet
  Tick(hwnd, 8);
  std::vector<PaintCall> expected;
  for (int n = 1; n <= 8; ++n) {
    // One tick serves both fades and paints the button fading in first. The other one falls from
    // 210 at the first tick to 240 - 30 * 8 = 0 at the last.
    expected.push_back({2, false, 30 * n});
    expected.push_back({3, false, 240 - 30 * n});
  }
  EXPECT_EQ(expected, g_paints);
}

TEST_F(SkinWindowProcTest, InterruptedFadeOutIsDrawnPlainAtOnce) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  r.SetMouseInside(true);
  SendMouse(hwnd, WM_MOUSEMOVE, kCloseX, kButtonY);
  SendMouse(hwnd, WM_MOUSEMOVE, kMaxX, kButtonY);  // close starts fading out
  Tick(hwnd, 3);
  g_paints.clear();
  // A record has room for one button fading out. The maximise button needs that place now, so the
  // close button, only three steps into its fade, is painted with alpha 0 at once; otherwise it
  // would stay half lit.
  SendMouse(hwnd, WM_MOUSEMOVE, kMinX, kButtonY);  // close has not finished: plain now
  ASSERT_EQ(1u, g_paints.size());
  EXPECT_EQ((PaintCall{3, false, 0}), g_paints[0]);
  EXPECT_EQ(2, r.Caption().Hover().FadingOut().button);
  EXPECT_EQ(1, r.Caption().Hover().FadingIn().button);
}

TEST_F(SkinWindowProcTest, LeavingEndsTheAnimationAndStopsTheTimer) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  r.SetMouseInside(true);
  SendMouse(hwnd, WM_MOUSEMOVE, kCloseX, kButtonY);
  Tick(hwnd, 8);
  SendMouse(hwnd, WM_MOUSEMOVE, 400, 300);  // off the strip
  // Timed() is already false here although the fade-out has all its steps to go. The ticks sent
  // below drive it to its end.
  EXPECT_FALSE(r.Caption().Hover().Timed());
  EXPECT_EQ(0, r.Caption().Hover().Hot());
  EXPECT_EQ(3, r.Caption().Hover().FadingOut().button);
  SendMessageA(hwnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(r.MouseInside());
  g_paints.clear();
  Tick(hwnd, 8);
  ASSERT_EQ(8u, g_paints.size());
  // The eighth step reaches 240 - 30 * 8 = 0, the plain look.
  EXPECT_EQ((PaintCall{3, false, 0}), g_paints.back());
  // Finished: timer gone, pairs cleared.
  EXPECT_FALSE(r.Caption().Hover().Timed());
  EXPECT_EQ(0, r.Caption().Hover().FadingOut().button);
  EXPECT_EQ(0, r.Caption().Hover().FadingIn().button);
  EXPECT_EQ(0, r.Caption().Hover().Hot());
  g_paints.clear();
  // Late ticks must find nothing left to paint.
  Tick(hwnd, 2);
  EXPECT_TRUE(g_paints.empty());
}

TEST_F(SkinWindowProcTest, MouseLeaveOverAButtonStartsItsFadeOut) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  r.SetMouseInside(true);
  SendMouse(hwnd, WM_MOUSEMOVE, kCloseX, kButtonY);
  Tick(hwnd, 2);
  SendMessageA(hwnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(0, r.Caption().Hover().Hot());
  EXPECT_EQ(3, r.Caption().Hover().FadingOut().button);
  // The fade-in had reached step 2, but the fade-out does not carry on from there: it starts at
  // step 0 of its own.
  EXPECT_EQ(0, r.Caption().Hover().FadingOut().step);
  // The same button must not fade in and out at once, so the fade-in pair is cleared.
  EXPECT_EQ(0, r.Caption().Hover().FadingIn().button);
}

TEST_F(SkinWindowProcTest, TimersOfOtherIdsAreOnlyPassedOn) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  r.SetMouseInside(true);
  SendMouse(hwnd, WM_MOUSEMOVE, kCloseX, kButtonY);
  // The fade answers to the window handle as timer id. 77 belongs to someone else: it moves no
  // step and paints nothing, but still reaches the window's own procedure.
  SendMessageA(hwnd, WM_TIMER, 77, 0);
  EXPECT_TRUE(g_paints.empty());
  EXPECT_EQ(0, r.Caption().Hover().FadingIn().step);
  ASSERT_FALSE(Received(WM_TIMER).empty());
  EXPECT_EQ(77u, Received(WM_TIMER).back().wParam);
}

TEST_F(SkinWindowProcTest, UnframedWindowHasNoHover) {
  SkinWindowOptions options;
  options.framed = false;
  HWND hwnd = MakeSkinnedWindow(options);
  SkinnedWindow& r = RecordOf(hwnd);
  r.SetMouseInside(true);
  // The point where the maximise button would be in a framed window.
  SendMouse(hwnd, WM_MOUSEMOVE, kMaxX, kButtonY);
  EXPECT_EQ(0, r.Caption().Hover().Hot());
  EXPECT_FALSE(r.Caption().Hover().Timed());
}

TEST_F(SkinWindowProcTest, PressDrawsTheButtonPressed) {
  HWND hwnd = MakeSkinnedWindow();
  SendMouse(hwnd, WM_LBUTTONDOWN, kMaxX, kButtonY, MK_LBUTTON);
  ASSERT_EQ(1u, g_paints.size());
  // A press paints at once, without waiting for a timer tick, and sets the pressed flag with alpha
  // 0.
  EXPECT_EQ((PaintCall{2, true, 0}), g_paints[0]);
  EXPECT_EQ(2, SkinEngine().hotCaptionButton);
  EXPECT_TRUE(Received(WM_NCLBUTTONDOWN).empty());  // no drag from the caption strip
  // The command waits for the release, so that the user can still slide off the button.
  EXPECT_TRUE(SystemCommands().empty());
}

TEST_F(SkinWindowProcTest, EachButtonKindActsOnRelease) {
  struct Case {
    const char* name;
    int x;
    std::vector<WPARAM> commands;
  };
  SkinWindowOptions options;
  options.helpButton = true;
  options.menuButton = true;
  options.framed = true;
  // help 764.., menu 791.., min 818.., max 845.., close 872.. on an 856 + 54 window.
  HWND hwnd = CreateTopWindow(kMinMaxStyle, 910, 600);
  Skin(hwnd, options);
  SkinnedWindow& r = RecordOf(hwnd);
  ASSERT_EQ(5, r.Caption().Count());
  // The order matters: maximise and restore are the same button at x 855, and the second click
  // restores because the first one marked the window maximised. The commands are swallowed, so the
  // window keeps its size and the buttons their places.
  const Case cases[] = {
      {"help", 770, {}},
      {"menu", 800, {}},
      {"minimise", 830, {SC_MINIMIZE}},
      {"maximise", 855, {SC_MAXIMIZE}},
      {"restore", 855, {SC_RESTORE}},
      {"close", 885, {SC_CLOSE}},
  };
  for (const Case& c : cases) {
    ClearReceived();
    // After the minimise case the record says minimised although the window never was, so the mark
    // is taken back before the next press.
    r.Placement().SetMinimised(false);
    SendMouse(hwnd, WM_LBUTTONDOWN, c.x, kButtonY, MK_LBUTTON);
    SendMouse(hwnd, WM_LBUTTONUP, c.x, kButtonY);
    // Help and menu expect an empty list: they send no system command.
    EXPECT_EQ(c.commands, PumpedSystemCommands(c.commands.size())) << c.name;
    if (std::string(c.name) == "minimise") {
      EXPECT_TRUE(r.Placement().Minimised());
    }
    if (std::string(c.name) == "maximise") {
      EXPECT_TRUE(r.Placement().Maximised());
      // The fourth button, after help, menu and minimise. Its tip names what the next click will
      // do, so it changes with the state.
      EXPECT_EQ("还原", r.Caption().At(4)->tooltipText);
    }
    if (std::string(c.name) == "restore") {
      EXPECT_FALSE(r.Placement().Maximised());
      EXPECT_EQ("最大化", r.Caption().At(4)->tooltipText);
    }
  }
}

TEST_F(SkinWindowProcTest, WithoutACloseButtonAltF4StillCloses) {
  SkinWindowOptions options;
  options.framed = true;
  options.hideCloseButton = true;
  HWND hwnd = MakeSkinnedWindow(options);
  const SkinnedWindow& r = RecordOf(hwnd);
  ASSERT_EQ(2, r.Caption().Count());
  // The last button left must not be the close button, which shows that the right one was dropped.
  EXPECT_NE(kCaptionClose, r.Caption().At(2)->kind);
  // Bit 29 of lParam says that Alt is held, and the low part is a repeat count of 1, as for a real
  // Alt+F4.
  SendMessageA(hwnd, WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
  EXPECT_EQ((std::vector<WPARAM>{SC_CLOSE}), PumpedSystemCommands(1));
}

TEST_F(SkinWindowProcTest, ReleaseOffTheButtonsDoesNothing) {
  HWND hwnd = MakeSkinnedWindow();
  SendMouse(hwnd, WM_LBUTTONDOWN, kCloseX, kButtonY, MK_LBUTTON);
  SkinnedWindow& r = RecordOf(hwnd);
  r.SetMouseInside(true);
  // x 300 is level with the buttons but left of the caption strip.
  SendMouse(hwnd, WM_MOUSEMOVE, 300, 10);
  SendMouse(hwnd, WM_LBUTTONUP, 300, 10);
  EXPECT_TRUE(PumpedSystemCommands().empty());
}

// A press that began elsewhere (a navigation item, the logo: another window
// had it) and slid onto a caption button must not act when released there.
TEST_F(SkinWindowProcTest, ReleaseOverAButtonPressedElsewhereDoesNothing) {
  struct Case {
    const char* name;
    int x;
  } cases[] = {{"close", kCloseX}, {"maximise", kMaxX}, {"minimise", kMinX}};
  for (const Case& c : cases) {
    HWND hwnd = MakeSkinnedWindow();
    SkinnedWindow& r = RecordOf(hwnd);
    r.SetMouseInside(true);
    // The message list is shared by all windows, so the previous round's messages have to go
    // first.
    ClearReceived();
    // MK_LBUTTON says the button is down, yet this window got no WM_LBUTTONDOWN and so holds no
    // caption button. The release has nothing to complete.
    SendMouse(hwnd, WM_MOUSEMOVE, c.x, kButtonY, MK_LBUTTON);
    SendMouse(hwnd, WM_LBUTTONUP, c.x, kButtonY);
    EXPECT_TRUE(PumpedSystemCommands().empty()) << c.name;
    EXPECT_FALSE(r.Placement().Maximised()) << c.name;
    EXPECT_FALSE(r.Placement().Minimised()) << c.name;
    // Each round starts with a fresh record. TearDown skips windows that are gone.
    DestroyWindow(hwnd);
  }
}

// Pressed on one caption button, released over another: neither acts.
TEST_F(SkinWindowProcTest, ReleaseOverAnotherButtonDoesNothing) {
  HWND hwnd = MakeSkinnedWindow();
  SendMouse(hwnd, WM_LBUTTONDOWN, kMaxX, kButtonY, MK_LBUTTON);
  SendMouse(hwnd, WM_MOUSEMOVE, kCloseX, kButtonY, MK_LBUTTON);
  SendMouse(hwnd, WM_LBUTTONUP, kCloseX, kButtonY);
  EXPECT_TRUE(PumpedSystemCommands().empty());
  // The maximise button was pressed but released over close. A command needs both ends on the same
  // button, so the state stays as it was too.
  EXPECT_FALSE(RecordOf(hwnd).Placement().Maximised());
}

// As the system's caption buttons: pressed look while held over the button,
// plain when dragged off, pressed again when back, and the action on release.
TEST_F(SkinWindowProcTest, HeldButtonFollowsTheMouseAndActsOnlyOverItself) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  SendMouse(hwnd, WM_LBUTTONDOWN, kCloseX, kButtonY, MK_LBUTTON);
  // The press captures the mouse, so moves and the release still arrive when the pointer has left
  // the window.
  EXPECT_EQ(hwnd, GetCapture());
  SendMouse(hwnd, WM_MOUSEMOVE, kCloseX + 2, kButtonY, MK_LBUTTON);  // still over it: nothing new
  SendMouse(hwnd, WM_MOUSEMOVE, 400, 300, MK_LBUTTON);
  SendMouse(hwnd, WM_MOUSEMOVE, 420, 300, MK_LBUTTON);
  SendMouse(hwnd, WM_MOUSEMOVE, kCloseX, kButtonY, MK_LBUTTON);
  // One press and four moves give three paints: pressed, plain, pressed. A move that stays over
  // the button, or stays off it, paints nothing; only crossing its edge does.
  const std::vector<PaintCall> held = {{3, true, 0}, {3, false, 0}, {3, true, 0}};
  EXPECT_EQ(held, g_paints);
  EXPECT_TRUE(SystemCommands().empty());
  SendMouse(hwnd, WM_LBUTTONUP, kCloseX, kButtonY);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ((std::vector<WPARAM>{SC_CLOSE}), PumpedSystemCommands());
  // The hold must end with the release, or later moves would still be treated as part of the
  // press.
  EXPECT_EQ(0, r.Caption().Hover().Held());
}

TEST_F(SkinWindowProcTest, HeldButtonReleasedOffItDoesNothingAndIsDrawnPlain) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  SendMouse(hwnd, WM_LBUTTONDOWN, kMinX, kButtonY, MK_LBUTTON);
  SendMouse(hwnd, WM_MOUSEMOVE, 400, 300, MK_LBUTTON);
  SendMouse(hwnd, WM_LBUTTONUP, 400, 300);
  // The capture is given back even though the release triggers nothing; otherwise other windows
  // would get no mouse input.
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_TRUE(PumpedSystemCommands().empty());
  EXPECT_FALSE(r.Placement().Minimised());
  ASSERT_FALSE(g_paints.empty());
  // The last paint must be the plain look, so the button does not stay drawn as pressed.
  EXPECT_EQ((PaintCall{1, false, 0}), g_paints.back());
  // The next press and release on it acts as usual.
  SendMouse(hwnd, WM_LBUTTONDOWN, kMinX, kButtonY, MK_LBUTTON);
  // Works only if the release off the button cleared the hold completely.
  SendMouse(hwnd, WM_LBUTTONUP, kMinX, kButtonY);
  EXPECT_EQ((std::vector<WPARAM>{SC_MINIMIZE}), PumpedSystemCommands());
}

// Another window took the mouse while the button was held: the hold is over.
TEST_F(SkinWindowProcTest, LosingTheCaptureEndsTheHold) {
  HWND hwnd = MakeSkinnedWindow();
  HWND other = CreateTopWindow();
  SendMouse(hwnd, WM_LBUTTONDOWN, kCloseX, kButtonY, MK_LBUTTON);
  // Windows tells the old holder about the lost capture during this call, so the plain paint is
  // there without running the queue.
  SetCapture(other);
  EXPECT_EQ((PaintCall{3, false, 0}), g_paints.back());
  ReleaseCapture();
  // The release lands on the pressed button, but the hold is over, so it must not close the
  // window.
  SendMouse(hwnd, WM_LBUTTONUP, kCloseX, kButtonY);
  EXPECT_TRUE(PumpedSystemCommands().empty());
}

TEST_F(SkinWindowProcTest, PressPointsStartResizeOrDrag) {
  struct Case {
    const char* name;
    int x, y;
    WPARAM command;  // 0: none
    bool drag;
  };
  // Resize edges are tested before the caption buttons: at x 800 a press at y 2 resizes from the
  // top, while at y 5 it belongs to the maximise button and starts neither a resize nor a drag.
  const Case cases[] = {
      {"left edge", 1, 300, 0xF001, false},
      {"right edge", 854, 300, 0xF002, false},
      {"top edge above a button", 800, 2, 0xF003, false},
      {"same point 5 down", 800, 5, 0, false},
      {"bottom edge", 400, 598, 0xF006, false},
      {"top-left", 2, 2, 0xF004, false},
      {"top-right", 853, 2, 0xF005, false},
      {"bottom-left", 2, 597, 0xF007, false},
      {"bottom-right", 853, 597, 0xF008, false},
      {"client area", 400, 300, 0, true},
      {"title area", 100, 10, 0, true},
  };
  HWND hwnd = MakeSkinnedWindow();
  for (const Case& c : cases) {
    ClearReceived();
    // Cleared for each case, so the check below shows that this press raised it.
    RecordOf(hwnd).Repaint().SetFullDue(false);
    SendMouse(hwnd, WM_LBUTTONDOWN, c.x, c.y, MK_LBUTTON);
    // Resize commands are sent during the press, so they can be read without running the queue.
    const std::vector<WPARAM> commands = SystemCommands();
    if (c.command != 0) {
      ASSERT_EQ(1u, commands.size()) << c.name;
      EXPECT_EQ(c.command, commands[0]) << c.name;
      EXPECT_TRUE(RecordOf(hwnd).Repaint().FullDue()) << c.name;
    } else {
      EXPECT_TRUE(commands.empty()) << c.name;
    }
    const auto drags = Received(WM_NCLBUTTONDOWN);
    EXPECT_EQ(c.drag ? 1u : 0u, drags.size()) << c.name;
    if (c.drag && !drags.empty()) {
      // A drag is started by telling the window that its caption was pressed, which leaves the
      // moving to the system. The recording procedure swallows the message, so no move loop
      // begins.
      EXPECT_EQ(static_cast<WPARAM>(HTCAPTION), drags[0].wParam) << c.name;
      EXPECT_EQ(0, drags[0].lParam) << c.name;
    }
  }
}

TEST_F(SkinWindowProcTest, PressesThatStartNothing) {
  struct Case {
    const char* name;
    std::optional<bool> resizable;
    std::optional<bool> dragAnywhere;
    std::optional<bool> framed;
    int x, y;
    bool drag;
    bool maximised;
  };
  // nullopt leaves an option at its default. Without resizing or without a frame the left edge is
  // ordinary body area, so the press drags. A press on the status bar or in a maximised window
  // starts neither, and with dragAnywhere off the body does nothing.
  const Case cases[] = {
      {"status bar 5 px in", std::nullopt, std::nullopt, std::nullopt, 5, 585, false, false},
      {"not resizable edge drags", false, std::nullopt, std::nullopt, 1, 300, true, false},
      {"unframed edge drags", std::nullopt, std::nullopt, false, 1, 300, true, false},
      {"no drag anywhere", std::nullopt, false, std::nullopt, 400, 300, false, false},
      {"maximised", std::nullopt, std::nullopt, std::nullopt, 1, 300, false, true},
  };
  for (const Case& c : cases) {
    SkinWindowOptions options;
    options.statusHeight = 25;
    options.resizable = c.resizable;
    options.dragAnywhere = c.dragAnywhere;
    options.framed = c.framed;
    HWND hwnd = MakeSkinnedWindow(options);
    // The mark is set on the record alone; the window keeps its normal size, so x 1 would still be
    // its left edge.
    RecordOf(hwnd).Placement().SetMaximised(c.maximised);
    ClearReceived();
    SendMouse(hwnd, WM_LBUTTONDOWN, c.x, c.y, MK_LBUTTON);
    EXPECT_TRUE(SystemCommands().empty()) << c.name;
    EXPECT_EQ(c.drag ? 1u : 0u, Received(WM_NCLBUTTONDOWN).size()) << c.name;
  }
}

TEST_F(SkinWindowProcTest, PressOnAChildDoesNotDrag) {
  HWND hwnd = MakeSkinnedWindow();
  CreateChild(hwnd, "STATIC", WS_VISIBLE, 300, 200, 100, 100);
  // The message goes straight to the parent, but the point (350, 250) lies in the child, which
  // covers 300 to 400 by 200 to 300. The parent has to look for a child under the point before it
  // drags.
  SendMouse(hwnd, WM_LBUTTONDOWN, 350, 250, MK_LBUTTON);
  EXPECT_TRUE(Received(WM_NCLBUTTONDOWN).empty());
}

TEST_F(SkinWindowProcTest, DoubleClickOnTheTitleTogglesMaximise) {
  struct Case {
    const char* name;
    DWORD style;
    std::optional<bool> resizable;
    int x, y;
    std::vector<WPARAM> commands;
  };
  // The title is 25 pixels high by default and its last row counts: y 25 maximises, y 26 does not.
  // The window also needs both the maximise box style and permission to resize.
  const Case cases[] = {
      {"title", kMinMaxStyle, std::nullopt, 300, 20, {SC_MAXIMIZE}},
      {"title bottom row", kMinMaxStyle, std::nullopt, 300, 25, {SC_MAXIMIZE}},
      {"below the title", kMinMaxStyle, std::nullopt, 300, 26, {}},
      {"no maximise button", kPlainStyle | WS_MINIMIZEBOX, std::nullopt, 300, 20, {}},
      {"not resizable", kMinMaxStyle, false, 300, 20, {}},
  };
  for (const Case& c : cases) {
    SkinWindowOptions options;
    options.resizable = c.resizable;
    HWND hwnd = MakeSkinnedWindow(options, c.style);
    ClearReceived();
    SendMouse(hwnd, WM_LBUTTONDBLCLK, c.x, c.y, MK_LBUTTON);
    EXPECT_EQ(c.commands, PumpedSystemCommands(c.commands.size())) << c.name;
  }
}

TEST_F(SkinWindowProcTest, DoubleClickTwiceRestores) {
  HWND hwnd = MakeSkinnedWindow();
  SendMouse(hwnd, WM_LBUTTONDBLCLK, 300, 20, MK_LBUTTON);
  // The second double click chooses restore from the maximised mark, which is set when the posted
  // command is handled. Without this wait both clicks could ask to maximise.
  EXPECT_TRUE(PumpUntil([&] { return RecordOf(hwnd).Placement().Maximised(); }, 2000));
  SendMouse(hwnd, WM_LBUTTONDBLCLK, 300, 20, MK_LBUTTON);
  EXPECT_EQ((std::vector<WPARAM>{SC_MAXIMIZE, SC_RESTORE}), PumpedSystemCommands(2));
  EXPECT_FALSE(RecordOf(hwnd).Placement().Maximised());
}

TEST_F(SkinWindowProcTest, DoubleClickOnAStatusItemDoesNothing) {
  SkinWindowOptions options;
  options.statusHeight = 25;
  options.titleHeight = 80;
  // Low enough for the bar and the title to overlap: the bar starts at 100 - 25 - 3 - 1 = 71.
  HWND hwnd = CreateTopWindow(kMinMaxStyle, 856, 100);
  Skin(hwnd, options);
  // 100-pixel window: the status bar (71..96) lies inside the 80-pixel title.
  SendMouse(hwnd, WM_LBUTTONDBLCLK, 300, 75, MK_LBUTTON);
  EXPECT_TRUE(PumpedSystemCommands().empty());
  // The same title above the bar still maximises, so the empty result before is due to the status
  // item alone.
  SendMouse(hwnd, WM_LBUTTONDBLCLK, 300, 40, MK_LBUTTON);
  EXPECT_EQ((std::vector<WPARAM>{SC_MAXIMIZE}), PumpedSystemCommands(1));
}

TEST_F(SkinWindowProcTest, MinMaxInfoWhenMaximisedUsesTheWorkArea) {
  HWND hwnd = MakeSkinnedWindow();
  RECT work = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  MINMAXINFO info = {};
  // Small distinct values, so that a field left alone can be told from one that was filled in.
  info.ptMinTrackSize = POINT{1, 2};
  info.ptMaxTrackSize = POINT{3, 4};
  info.ptMaxSize = POINT{5, 6};
  SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // While the window is not maximised the limits pass through untouched.
  EXPECT_EQ(1, info.ptMinTrackSize.x);
  EXPECT_EQ(4, info.ptMaxTrackSize.y);

  RecordOf(hwnd).Placement().SetMaximised(true);
  SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // 200 and 150 are the record's default minimum tracking sizes.
  EXPECT_EQ(200, info.ptMinTrackSize.x);
  EXPECT_EQ(150, info.ptMinTrackSize.y);
  EXPECT_EQ(work.right - work.left, info.ptMaxTrackSize.x);
  EXPECT_EQ(work.bottom - work.top, info.ptMaxTrackSize.y);
  // The maximised size itself is left alone; the work area goes into the largest tracking size.
  EXPECT_EQ(5, info.ptMaxSize.x);
}

TEST_F(SkinWindowProcTest, MaximiseButtonReallyMaximisesToTheWorkArea) {
  // Needed here because the window must really grow; the fixture turns it off again afterwards.
  SetPassSystemCommands(true);
  HWND hwnd = MakeSkinnedWindow();
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  SendMouse(hwnd, WM_LBUTTONDOWN, kMaxX, kButtonY, MK_LBUTTON);
  SendMouse(hwnd, WM_LBUTTONUP, kMaxX, kButtonY);
  RECT work = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT client = {};
  // The posted command maximises once the queue runs.
  EXPECT_TRUE(PumpUntil(
      [&] {
        // The window has no border or system caption, so its client area is as large as the window
        // and can be compared with the work area. It is read anew on each check, so the failure
        // text shows the last size.
        GetClientRect(hwnd, &client);
        return client.right == work.right - work.left && client.bottom == work.bottom - work.top;
      },
      5000))
      << client.right << " x " << client.bottom;
  SkinnedWindow& r = RecordOf(hwnd);
  EXPECT_TRUE(r.Placement().Maximised());
  // The caption buttons follow the new width.
  EXPECT_EQ(client.right - r.Caption().Band().width + 1, r.Caption().Band().left);
  MINMAXINFO info = {};
  SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(work.right - work.left, info.ptMaxTrackSize.x);
  EXPECT_EQ(work.bottom - work.top, info.ptMaxTrackSize.y);
}

TEST_F(SkinWindowProcTest, ScreenSizedClientCountsAsMaximised) {
  HWND hwnd = MakeSkinnedWindow();
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  // No maximise command is involved: the size alone makes the record count as maximised. The
  // window is then cut back to the work area's size, so that it does not cover the taskbar.
  SetWindowPos(hwnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  SkinnedWindow& r = RecordOf(hwnd);
  EXPECT_TRUE(r.Placement().Maximised());
  RECT work = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT window = {};
  GetWindowRect(hwnd, &window);
  EXPECT_EQ(0, window.left);
  EXPECT_EQ(0, window.top);
  EXPECT_EQ(work.right - work.left, window.right - window.left);
  EXPECT_EQ(work.bottom - work.top, window.bottom - window.top);
}

TEST_F(SkinWindowProcTest, SizeChangesLayOutCaptionAndStatus) {
  SkinWindowOptions options;
  options.statusHeight = 25;
  options.statusItems = std::vector<StatusItem>{StatusItem{}, StatusItem{}, StatusItem{0, "", {}, 0}};
  HWND hwnd = MakeSkinnedWindow(options);
  SetWindowPos(hwnd, nullptr, 0, 0, 656, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const SkinnedWindow& r = RecordOf(hwnd);
  // 656 - 95 + 1 = 562.
  EXPECT_EQ(656 - 95 + 1, r.Caption().Band().left);
  // The third button is two steps of 27 after the first: 562 + 2 + 54 = 618.
  EXPECT_FLOAT_EQ(656 - 95 + 1 + 2 + 54, r.Caption().At(3)->rect.x);
  // Height of the bar, border and one more pixel off the bottom: 400 - 25 - 3 - 1 = 371.
  EXPECT_EQ(400 - 25 - 3 - 1, r.Status().Rect().top);
  ASSERT_NE(nullptr, r.Status().ItemRect(3));
  // The two default items share what the borders leave: (656 - 2 * 3) / 2 = 325. The second
  // therefore starts at 3 + 325 = 328.
  EXPECT_EQ(325, r.Status().ItemRect(1)->width);
  EXPECT_EQ(328, r.Status().ItemRect(2)->left);
}

// Red channel of a back-buffer pixel.
int BackBufferRed(const SkinnedWindow& r, int x, int y) { return GetRValue(GetPixel(r.BackBuffer().Dc(), x, y)); }

TEST_F(SkinWindowProcTest, HoverStepsRedrawTheCloseButtonRedder) {
  SkinWindowOptions options;
  options.bodyColour = 0x00E080;  // green body: R 0x80
  HWND hwnd = MakeSkinnedWindow(options);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  SkinnedWindow& r = RecordOf(hwnd);
  // The pixels are read from the back buffer, which does not depend on what covers the window on
  // the screen.
  ASSERT_TRUE(r.BackBuffer());
  r.SetMouseInside(true);
  const int x = 850, y = 4;  // inside the close button's hover area, away from the glyph
  const int plain = BackBufferRed(r, x, y);
  SendMouse(hwnd, WM_MOUSEMOVE, kCloseX, kButtonY);
  // Two ticks bring the fade to alpha 60.
  Tick(hwnd, 2);
  const int early = BackBufferRed(r, x, y);
  // Six more make eight, alpha 240, the end of the fade.
  Tick(hwnd, 6);
  const int full = BackBufferRed(r, x, y);
  EXPECT_GT(early, plain);
  EXPECT_GT(full, early);
  SendMouse(hwnd, WM_MOUSEMOVE, 400, 300);
  Tick(hwnd, 8);
  // Exactly the first colour, not one close to it. This holds only if each step is drawn on a
  // fresh background; painting over the previous step would leave some red behind.
  EXPECT_EQ(plain, BackBufferRed(r, x, y));
}

TEST_F(SkinWindowProcTest, PaintAfterAResizeRebuildsTheFrame) {
  SkinWindowOptions options;
  // Blue is in the high byte and red in the low one, so this reads back as RGB(0x80, 0xE0, 0x00).
  options.bodyColour = 0x00E080;
  HWND hwnd = MakeSkinnedWindow(options);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  SkinnedWindow& r = RecordOf(hwnd);
  SetWindowPos(hwnd, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Resizing only marks the frame as outdated. The drawing waits for the paint message, which
  // UpdateWindow sends at once.
  EXPECT_TRUE(r.Repaint().FullDue());
  UpdateWindow(hwnd);
  EXPECT_FALSE(r.Repaint().FullDue());
  // The record keeps the size it last painted.
  EXPECT_EQ(700, r.Repaint().PaintedWidth());
  EXPECT_EQ(500, r.Repaint().PaintedHeight());
  // The middle of the 700 x 500 window, well away from caption and borders.
  EXPECT_EQ(RGB(0x80, 0xE0, 0x00), GetPixel(r.BackBuffer().Dc(), 350, 250));
  // A later paint only copies the back buffer to the window.
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  HDC screen = GetDC(hwnd);
  EXPECT_EQ(RGB(0x80, 0xE0, 0x00), GetPixel(screen, 350, 250));
  ReleaseDC(hwnd, screen);
}

TEST_F(SkinWindowProcTest, SizeRaisesFullRedrawExceptTheVeryFirstOne) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  SendMouse(hwnd, WM_MOUSEMOVE, kMaxX, kButtonY);
  ASSERT_EQ(2, r.Caption().Hover().Hot());
  // Puts the engine back to the state in which no window has been sized yet.
  SkinEngine().firstSize = true;
  r.Repaint().AskFull();
  ClearReceived();
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight));
  // The first size message cancels even a redraw that was asked for, and uses the flag up. The
  // second, of the same size, raises the redraw as usual.
  EXPECT_FALSE(r.Repaint().FullDue());
  EXPECT_FALSE(SkinEngine().firstSize);
  // The buttons may have moved under the pointer, so the hot button is forgotten.
  EXPECT_EQ(0, r.Caption().Hover().Hot());
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight));
  EXPECT_TRUE(r.Repaint().FullDue());
  // Both messages go on to the window's own procedure, the first one included.
  EXPECT_EQ(2u, Received(WM_SIZE).size());
}

TEST_F(SkinWindowProcTest, AnchoredPanesFollowTheSize) {
  SkinWindowOptions options;
  options.statusHeight = 25;
  HWND hwnd = MakeSkinnedWindow(options);
  HWND stretched = CreateChild(hwnd, "STATIC", WS_VISIBLE, 0, 0, 10, 10);
  HWND anchored = CreateChild(hwnd, "STATIC", WS_VISIBLE, 0, 0, 10, 10);
  SkinnedWindow& r = RecordOf(hwnd);
  // The two numbers are top and left. The last value makes the pane stretch across the window, in
  // which case the left value of 50 is not used and the pane starts at 2.
  r.AnchorPane(AnchoredPane{stretched, 90, 50, true});
  r.AnchorPane(AnchoredPane{anchored, 100, 20, false});
  // An anchor without a window must be passed over without upsetting the others.
  r.AnchorPane(AnchoredPane{nullptr, 1, 1, true});
  SetWindowPos(hwnd, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  struct Case {
    HWND pane;
    RECT expected;
  };
  // In a 700 x 500 window the stretched pane is 700 - 4 = 696 wide and 500 - 90 - 25 - 4 = 381
  // high. The anchored one keeps its left of 20 and is 700 - 20 - 2 = 678 by 500 - 100 - 25 - 2 =
  // 373.
  const Case cases[] = {{stretched, RECT{2, 90, 2 + 696, 90 + 500 - 90 - 25 - 4}},
                        {anchored, RECT{20, 100, 20 + 700 - 20 - 2, 100 + 500 - 100 - 25 - 2}}};
  for (const Case& c : cases) {
    RECT rect = {};
    GetWindowRect(c.pane, &rect);
    // GetWindowRect answers in screen coordinates; the rectangle is converted as two points to the
    // parent's client area.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(c.expected.left, rect.left);
    EXPECT_EQ(c.expected.top, rect.top);
    EXPECT_EQ(c.expected.right, rect.right);
    EXPECT_EQ(c.expected.bottom, rect.bottom);
  }
}

TEST_F(SkinWindowProcTest, SystemCommandsTrackTheWindowState) {
  struct Case {
    WPARAM command;
    bool maximised, minimised;
  };
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  // Each case builds on the one before. Minimising keeps the maximised mark, so the restore that
  // follows leads back to a maximised window and clears only the minimised mark.
  const Case cases[] = {{SC_MAXIMIZE, true, false},
                        {SC_MINIMIZE, true, true},
                        {SC_RESTORE, true, false},
                        {SC_MAXIMIZE | 2, true, false},
                        {SC_MOVE, true, false}};
  for (const Case& c : cases) {
    r.Repaint().SetFullDue(false);
    SendMessageA(hwnd, WM_SYSCOMMAND, c.command, 0);
    EXPECT_EQ(c.maximised, r.Placement().Maximised()) << c.command;
    EXPECT_EQ(c.minimised, r.Placement().Minimised()) << c.command;
    // A command with extra low bits, such as SC_MAXIMIZE | 2, is not recognised: it raises no
    // redraw, and the marks stay as they were.
    const bool exact = c.command == SC_MAXIMIZE || c.command == SC_MINIMIZE || c.command == SC_RESTORE;
    EXPECT_EQ(exact, r.Repaint().FullDue()) << c.command;
  }
  EXPECT_EQ(5u, SystemCommands().size());  // every command goes on
}

// Activation and moving only go on to the window's own procedure: nothing
// drawn depends on them yet.
TEST_F(SkinWindowProcTest, ActivationAndMovingGoOnUnchanged) {
  struct Case {
    UINT message;
    WPARAM wParam;
  };
  // The fourth case sets the high word, which says that the window is minimised; it must arrive
  // unchanged as well.
  const Case cases[] = {{WM_ACTIVATE, WA_ACTIVE},
                        {WM_ACTIVATE, WA_INACTIVE},
                        {WM_ACTIVATE, WA_CLICKACTIVE},
                        {WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1)},
                        {WM_ACTIVATEAPP, 1},
                        {WM_ACTIVATEAPP, 0},
                        {WM_MOVING, 0}};
  HWND hwnd = MakeSkinnedWindow();
  RECT rect = {0, 0, 100, 100};
  for (const Case& c : cases) {
    ClearReceived();
    // WM_MOVING carries a pointer to the drag rectangle, so it gets a real one; the others take 0.
    SendMessageA(hwnd, c.message, c.wParam, c.message == WM_MOVING ? reinterpret_cast<LPARAM>(&rect) : 0);
    // The default handling may activate the window and add messages of its own after ours.
    const std::vector<RecordedMessage> got = Received(c.message);
    ASSERT_FALSE(got.empty()) << c.message << " " << c.wParam;
    // Ours is the first one recorded, so the comparison looks at index 0 and not at the number of
    // messages.
    EXPECT_EQ(c.wParam, got[0].wParam) << c.message;
  }
}

TEST_F(SkinWindowProcTest, SizeMoveFlags) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  RECT rect = {0, 0, 100, 100};
  // Sent by hand, as a real resize would run the system's own loop. WM_SIZING sets the mark and
  // the end of the loop clears it.
  SendMessageA(hwnd, WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&rect));
  EXPECT_TRUE(r.Placement().Sizing());
  SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_FALSE(r.Placement().Sizing());
}

TEST_F(SkinWindowProcTest, HidingOnceStopsShowRepaints) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  EXPECT_FALSE(r.Repaint().HiddenBefore());
  // The first show paints during the call and so settles the pending full redraw.
  EXPECT_TRUE(r.Repaint().PaintedOnShow());
  EXPECT_FALSE(r.Repaint().FullDue());
  ShowWindow(hwnd, SW_HIDE);
  EXPECT_TRUE(r.Repaint().HiddenBefore());
  EXPECT_FALSE(r.Repaint().PaintedOnShow());
  // Asked for before the second show to see whether that show paints.
  r.Repaint().AskFull();
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  EXPECT_TRUE(r.Repaint().HiddenBefore());
  EXPECT_FALSE(r.Repaint().PaintedOnShow());
  // Still pending, so showing did not paint. The queue is not run in between, which would let an
  // ordinary paint message settle it.
  EXPECT_TRUE(r.Repaint().FullDue());
}

TEST_F(SkinWindowProcTest, HiddenAndShownAgainKeepsTheShadowHidden) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  // Uses a window class the engine registers at start-up, and is owned by the skinned window.
  HWND shadow = CreateWindowExA(WS_EX_TOOLWINDOW, "hbfcWindow", "", WS_POPUP, 0, 0, 10, 10, hwnd, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, shadow);
  r.Shadow().Attach(hwnd, shadow);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  // An attached shadow is shown along with its window the first time.
  EXPECT_TRUE(IsWindowVisible(shadow));
  ShowWindow(hwnd, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(shadow));
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  // After the window was hidden once, showing it again does not bring the shadow back.
  EXPECT_FALSE(IsWindowVisible(shadow));
  // Closing takes the shadow with it.
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(shadow));
}

TEST_F(SkinWindowProcTest, QueryOpenMarksListsForRefresh) {
  HWND hwnd = MakeSkinnedWindow();
  SkinnedWindow& r = RecordOf(hwnd);
  r.Placement().SetMinimised(true);
  // Windows sends this when a minimised window is about to open. The record drops its minimised
  // mark and asks for the lists to be refreshed.
  SendMessageA(hwnd, WM_QUERYOPEN, 0, 0);
  EXPECT_FALSE(r.Placement().Minimised());
  EXPECT_TRUE(r.Repaint().ListRefreshDue());
}

TEST_F(SkinWindowProcTest, TabSelectionMarksItsContainer) {
  HWND hwnd = MakeSkinnedWindow();
  HWND tab = CreateChild(hwnd, "STATIC", WS_VISIBLE, 10, 40, 300, 200);
  SkinnedWindow& r = RecordOf(hwnd);
  auto entry = std::make_unique<ContainerState>(kTabControlContainer);
  // Add, unlike Take, does not fill in the window, so it is set here.
  entry->hwnd = tab;
  // Starts as false, so that the mark found below must come from the notification.
  entry->needsRepaint = false;
  r.Containers().Add(std::move(entry));
  // The code field is unsigned while this notification number is negative, hence the cast.
  NMHDR header = {tab, 0, static_cast<UINT>(-552)};  // tab selection changing
  SendMessageA(hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  EXPECT_TRUE(r.Containers().At(1)->needsRepaint);
}

TEST_F(SkinWindowProcTest, ListBoxesGetABrushOfTheirBackground) {
  HWND hwnd = MakeSkinnedWindow();
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  HWND list = CreateChild(hwnd, "ListBox", WS_VISIBLE, 20, 100, 120, 80);
  HWND label = CreateChild(hwnd, "STATIC", WS_VISIBLE, 200, 100, 120, 80);
  // The text colour is read from a property on the list box itself.
  WriteProp(list, prop::kTextColour, RGB(10, 20, 30));
  HDC dc = GetDC(list);
  const LRESULT first =
      SendMessageA(hwnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list));
  ASSERT_NE(0, first);
  // The brush is also stored on the list box, which is how a later request or the teardown finds
  // it again.
  EXPECT_EQ(first, ReadProp(list, prop::kBackgroundBrush));
  EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(reinterpret_cast<HGDIOBJ>(first)));
  EXPECT_EQ(RGB(10, 20, 30), GetTextColor(dc));
  EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
  const LRESULT second =
      SendMessageA(hwnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(second, ReadProp(list, prop::kBackgroundBrush));
  // The second request may hand out the same brush or a new one. If it is new, the old one must
  // have been deleted, or each repaint would leak a brush; GetObjectType answers 0 for a deleted
  // handle.
  if (second != first) {
    EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(reinterpret_cast<HGDIOBJ>(first))));
  }
  // Other classes, or colour handling off: the window's own answer.
  SendMessageA(hwnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
  // A static control gets no stored brush, even when it is asked about with the list box message.
  EXPECT_EQ(0, ReadProp(label, prop::kBackgroundBrush));
  // The switch belongs to the whole process, so it is off for one message only.
  SkinEngine().controlColourHandling = false;
  SendMessageA(hwnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list));
  SkinEngine().controlColourHandling = true;
  EXPECT_EQ(second, ReadProp(list, prop::kBackgroundBrush));
  ReleaseDC(list, dc);
  // The test deletes the brush itself, then clears the property so that the teardown does not
  // delete the same handle again.
  DeleteObject(reinterpret_cast<HGDIOBJ>(second));
  WriteProp(list, prop::kBackgroundBrush, 0);
}

TEST_F(SkinWindowProcTest, ListBoxBrushesGoWithTheWindow) {
  HWND hwnd = MakeSkinnedWindow();
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  HWND lists[] = {CreateChild(hwnd, "ListBox", WS_VISIBLE, 20, 100, 120, 80),
                  CreateChild(hwnd, "ListBox", WS_VISIBLE, 160, 100, 120, 80)};
  std::vector<HGDIOBJ> brushes;
  for (HWND list : lists) {
    HDC dc = GetDC(list);
    brushes.push_back(reinterpret_cast<HGDIOBJ>(
        SendMessageA(hwnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list))));
    // The device context can go at once; the brush lives on with the list box's property.
    ReleaseDC(list, dc);
    ASSERT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(brushes.back()));
  }
  DestroyWindow(hwnd);
  EXPECT_FALSE(IsWindow(hwnd));
  // The handles were kept outside the windows, so they can still be asked about. 0 means that the
  // brush no longer exists.
  for (HGDIOBJ brush : brushes) EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(brush)));
}

TEST_F(SkinWindowProcTest, NcDestroyTearsTheRecordDown) {
  HWND hwnd = MakeSkinnedWindow();
  // Children are gone before their parent's last message; this box lives elsewhere.
  HWND holder = CreateTopWindow(kPlainStyle);
  HWND edit = CreateChild(holder, "Edit", WS_VISIBLE, 10, 40, 100, 20);
  SkinnedWindow& r = RecordOf(hwnd);
  // Listed in the record although its window has another parent, so the edit box is still alive
  // when the record is torn down.
  auto entry = std::make_unique<ControlEntry>();
  entry->hwnd = edit;
  r.Edits().Add(std::move(entry));
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  // From here on the teardown owns both objects, so the test does not delete them.
  WriteProp(edit, prop::kBackgroundBrush, reinterpret_cast<LONG_PTR>(brush));
  WriteProp(edit, prop::kBackgroundBitmap, reinterpret_cast<LONG_PTR>(bitmap));
  const int size = SkinnedWindowCount();
  DestroyWindow(hwnd);
  EXPECT_EQ(size - 1, SkinnedWindowCount());
  EXPECT_EQ(nullptr, SkinnedWindowOf(hwnd));
  EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(brush)));
  EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(bitmap)));
  // The edit box outlives the record, so its property must not keep the handle of a deleted brush.
  EXPECT_EQ(0, ReadProp(edit, prop::kBackgroundBrush));
  // The window's own procedure still saw the end.
  EXPECT_EQ(1u, Received(WM_NCDESTROY).size());
}

TEST_F(SkinWindowProcTest, TeardownDestroysTheCaptionTooltips) {
  SkinWindowOptions options;
  options.framed = true;
  HWND hwnd = MakeSkinnedWindow(options);
  // The handle is fetched now because the record that leads to it goes with the window.
  HWND tip = RecordOf(hwnd).Caption().Tips()->GetWindow();
  ASSERT_TRUE(IsWindow(tip));
  ClearReceived();
  DestroyWindow(hwnd);
  EXPECT_FALSE(IsWindow(tip));
  // The tips hook the window too; its own procedure must still see the end.
  EXPECT_EQ(1u, Received(WM_NCDESTROY).size());
}

}  // namespace
}  // namespace corvelle::test
