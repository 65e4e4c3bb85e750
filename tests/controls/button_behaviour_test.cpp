// Skinned push buttons keep the system button's behaviour, with the skin's
// rules on top: the hover fade, one click per double click, the pressed state
// held while the mouse button is down; and they give back what they take.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>

#include "button_fixture.h"
#include "graphics/drawing_primitives.h"
#include "graphics/window_subclass.h"
#include "skin/container_state.h"
#include "support/fake_canvas.h"
#include "support/gdi_object_probe.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

#define EXPECT_NEAR_COLOUR(expected, actual, tolerance)                                 \
  EXPECT_LE(ChannelDistance((expected), (actual)), (tolerance))                         \
      << std::hex << "expected 0x" << static_cast<unsigned long>(expected) << " got 0x" \
      << static_cast<unsigned long>(actual)

// Points of a 120 × 32 button that the hover look changes.
const POINT kProbes[] = {{10, 16}, {0, 16}, {60, 2}, {110, 28}};

TEST_F(ButtonTest, HoverFadesThePlainHoverLookInOverNineTimerSteps) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "确定", BS_PUSHBUTTON, 40, 60, 120, 32);
  SkinnedWindow& record = Skin(host);
  const PixelGrid normal = Screen(button);
  const PixelGrid backBefore = BackBuffer(button);

  SendMouse(button, WM_MOUSEMOVE, 30, 10);
  EXPECT_EQ(button, record.Hot().Control());
  ASSERT_EQ(1, ButtonFadeStep(button));
  ASSERT_NE(0u, ButtonFadeTimer(button));
  // Nothing is shown before the first step; the hover picture is already in
  // the composition image.
  EXPECT_EQ(normal.pixels, Screen(button).pixels);
  const PixelGrid target = Composition(button);
  for (const POINT& p : kProbes) EXPECT_GT(ChannelDistance(normal.At(p.x, p.y), target.At(p.x, p.y)), 8);

  PixelGrid previous = normal;
  for (int step = 2; step <= 10; ++step) {
    ASSERT_TRUE(NextFadeStep(button)) << "step " << step;
    const PixelGrid now = Screen(button);
    for (const POINT& p : kProbes) {
      EXPECT_NEAR_COLOUR(Blend(previous.At(p.x, p.y), target.At(p.x, p.y), step * 25), now.At(p.x, p.y), 2)
          << "step " << step << " at " << p.x << "," << p.y;
    }
    previous = now;
  }
  // Done after the tenth step: the timer and the picture are gone.
  EXPECT_EQ(0, ButtonFadeStep(button));
  EXPECT_EQ(0, ButtonFadeCount());
  for (const POINT& p : kProbes) EXPECT_NEAR_COLOUR(target.At(p.x, p.y), previous.At(p.x, p.y), 2);
  // The fade draws on the button only: the window's backdrop is untouched.
  EXPECT_EQ(backBefore.pixels, BackBuffer(button).pixels);

  // Moving within the same button repaints nothing more.
  SendMouse(button, WM_MOUSEMOVE, 40, 12);
  EXPECT_EQ(0, ButtonFadeCount());
  // Leaving shows the normal look at once.
  SendMouse(button, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(nullptr, record.Hot().Control());
  EXPECT_EQ(normal.pixels, Screen(button).pixels);
}

TEST_F(ButtonTest, HoverOnASecondButtonStopsTheFirstFadeWhereItWas) {
  HWND host = CreateHost();
  HWND first = CreateButton(host, "甲", BS_PUSHBUTTON, 20, 60, 120, 32);
  HWND second = CreateButton(host, "乙", BS_PUSHBUTTON, 200, 60, 120, 32);
  Skin(host);
  SendMouse(first, WM_MOUSEMOVE, 10, 10);
  ASSERT_TRUE(NextFadeStep(first));
  ASSERT_TRUE(NextFadeStep(first));
  const PixelGrid partway = Screen(first);
  SendMouse(second, WM_MOUSEMOVE, 10, 10);
  EXPECT_EQ(0, ButtonFadeStep(first));
  EXPECT_EQ(1, ButtonFadeStep(second));
  FinishFade(second);
  EXPECT_EQ(partway.pixels, Screen(first).pixels);
}

TEST_F(ButtonTest, AButtonDestroyedMidFadeStopsItsFade) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "甲", BS_PUSHBUTTON, 20, 60, 120, 32);
  SkinnedWindow& record = Skin(host);
  const std::size_t surfaces = MemorySurfaceCount();
  SendMouse(button, WM_MOUSEMOVE, 10, 10);
  ASSERT_EQ(1, ButtonFadeCount());
  EXPECT_EQ(surfaces + 1, MemorySurfaceCount());
  DestroyWindow(button);
  EXPECT_EQ(0, ButtonFadeCount());
  EXPECT_EQ(surfaces, MemorySurfaceCount());
  EXPECT_EQ(nullptr, record.Hot().Control());
  // The entry stays, emptied, so a new button never reaches the dead one.
  ASSERT_EQ(1, record.Buttons().Count());
  EXPECT_EQ(nullptr, record.Buttons().At(1)->hwnd);
  HWND next = CreateButton(host, "乙", BS_PUSHBUTTON, 20, 60, 120, 32);
  SkinPushButtons(record, host);
  EXPECT_EQ(1, record.Buttons().Count());
  EXPECT_EQ(next, record.Buttons().At(1)->hwnd);
  EXPECT_EQ(1, ReadProp(next, prop::kListId));
}

struct DoubleClickCase {
  bool skinned;
  int clicks;
};

class DoubleClicks : public ButtonTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClicks, ADoubleClickIsOneClickOnASkinnedButton) {
  const DoubleClickCase& c = GetParam();
  HWND host = CreateHost();
  HWND button = CreateButton(host, "确定", BS_PUSHBUTTON, 40, 60, 120, 32);
  if (c.skinned) Skin(host);
  ASSERT_EQ(c.skinned, FindButtonSkin(button) != nullptr);
  SendMouse(button, WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
  SendMouse(button, WM_LBUTTONUP, 20, 10);
  SendMouse(button, WM_LBUTTONDBLCLK, 20, 10, MK_LBUTTON);
  SendMouse(button, WM_LBUTTONUP, 20, 10);
  EXPECT_EQ(c.clicks, Clicks(button));
  EXPECT_EQ(0, SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(nullptr, GetCapture());
}

INSTANTIATE_TEST_SUITE_P(Buttons, DoubleClicks, ::testing::Values(DoubleClickCase{false, 2}, DoubleClickCase{true, 1}));

TEST_F(ButtonTest, ADoubleClickWithTheRealMouseIsOneClick) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "确定", BS_PUSHBUTTON, 40, 60, 120, 32);
  Skin(host);
  SetForegroundWindow(host);
  POINT at{60, 16};
  ClientToScreen(button, &at);
  SetCursorPos(at.x, at.y);
  INPUT inputs[4] = {};
  const DWORD flags[4] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 4; ++i) {
    inputs[i].type = INPUT_MOUSE;
    inputs[i].mi.dwFlags = flags[i];
  }
  ASSERT_EQ(4u, SendInput(4, inputs, sizeof(INPUT)));
  const DWORD start = GetTickCount();
  // Wait for the first click; then give a second one the time to arrive.
  while (Clicks(button) == 0 && GetTickCount() - start < 3000) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  const DWORD settle = GetTickCount();
  while (GetTickCount() - settle < 300) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  EXPECT_EQ(1, Clicks(button));
  StopButtonFades();
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

TEST_F(ButtonTest, ReleasedStateIsSwallowedWhileTheMouseButtonIsDown) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "确定", BS_PUSHBUTTON, 40, 60, 120, 32);
  Skin(host);
  const PixelGrid normal = Screen(button);

  // Not pressed: both directions reach the system button.
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
  EXPECT_NE(0, SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  SendMessageA(button, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(0, SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);

  // Pressed: a released state is refused and the pressed look stays.
  SendMouse(button, WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
  Redraw(button);
  const PixelGrid pressed = Screen(button);
  EXPECT_NE(normal.At(10, 16), pressed.At(10, 16));
  EXPECT_EQ(0, SendMessageA(button, BM_SETSTATE, FALSE, 0));
  Redraw(button);
  EXPECT_NE(0, SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(pressed.pixels, Screen(button).pixels);
  // Dragging off the button keeps it pressed too.
  SendMouse(button, WM_MOUSEMOVE, 300, 10, MK_LBUTTON);
  Redraw(button);
  EXPECT_NE(0, SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);

  // The mouse button comes up (outside: no click): the state is released.
  SendMouse(button, WM_LBUTTONUP, 300, 10);
  EXPECT_EQ(0, SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_FALSE(FindButtonSkin(button)->Pressed());
  EXPECT_EQ(0, Clicks(button));
  StopButtonFades();
}

TEST_F(ButtonTest, KeyboardStillClicksASkinnedButton) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "确定", BS_DEFPUSHBUTTON, 40, 60, 120, 32);
  Skin(host);
  SetFocus(button);
  SendMessageA(button, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(button, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(1, Clicks(button));
  SendMessageA(button, BM_CLICK, 0, 0);
  EXPECT_EQ(2, Clicks(button));
}

TEST_F(ButtonTest, WindowTeardownLeavesButtonsAsTheyWere) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "确定", BS_PUSHBUTTON, 40, 60, 120, 32);
  Skin(host);
  ASSERT_EQ(&ButtonWndProc, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC)));
  SendMouse(button, WM_MOUSEMOVE, 10, 10);
  const int records = SkinnedWindowCount();
  DestroyWindow(host);
  EXPECT_FALSE(IsWindow(button));
  EXPECT_EQ(records - 1, SkinnedWindowCount());
  EXPECT_EQ(0, ButtonFadeCount());
}

TEST_F(ButtonTest, LeavingAFocusedButtonShowsTheFocusLook) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "确定", BS_PUSHBUTTON, 40, 60, 120, 32);
  Skin(host);
  SetFocus(button);
  Redraw(button);
  const PixelGrid focused = Screen(button);
  SendMouse(button, WM_MOUSEMOVE, 30, 10);
  FinishFade(button);
  // A focused button under the mouse shows the hover look.
  EXPECT_NE(focused.pixels, Screen(button).pixels);
  SendMouse(button, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(focused.pixels, Screen(button).pixels);
}

struct MoveCase {
  bool widgetPanel;  // the container is a canvas widget that paints its whole client area
  bool flagged;
};

class ButtonMoves : public ButtonTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ButtonMoves, MovingAButtonInAContainerMarksTheContainerMoved) {
  HWND host = CreateHost();
  HWND panel = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 20, 50, 300, 150, host, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HWND button = CreateButton(panel, "确定", BS_PUSHBUTTON, 10, 10, 120, 32);
  SkinnedWindow& record = Skin(host);
  ContainerState& entry = record.Containers().Take(record, panel, std::make_unique<ContainerState>());
  std::optional<FakeCanvas> canvas;
  if (GetParam().widgetPanel) canvas.emplace(panel, FakeCanvas::Role::PaintsClientArea);
  SkinPushButtons(record, panel);
  ASSERT_NE(nullptr, FindButtonSkin(button));
  EXPECT_FALSE(entry.ParentMoved());
  SetWindowPos(button, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(GetParam().flagged, entry.ParentMoved());
}

INSTANTIATE_TEST_SUITE_P(Containers, ButtonMoves, ::testing::Values(MoveCase{false, true}, MoveCase{true, false}));

class ButtonSoak : public ButtonTest {
 protected:
  // One life: three buttons (plain, default, styled with a picture and a
  // tooltip), skinned, painted, hovered with fades run out, focused, pressed,
  // disabled, destroyed mid-fade.
  void LiveOnce() {
    HWND host = CreateHost();
    HWND plain = CreateButton(host, "确定", BS_PUSHBUTTON, 20, 60, 120, 32);
    HWND deflt = CreateButton(host, "取消", BS_DEFPUSHBUTTON, 160, 60, 120, 32);
    HWND styled = CreateButton(host, "生成", BS_PUSHBUTTON, 300, 60, 100, 30);
    Skin(host);
    ButtonOptions options;
    options.imageBesideText = true;
    options.framed = true;
    options.image = picture_;
    options.tooltip = "提示";
    options.glowColour = 0xFFFFFF;
    SkinButton(styled, options);
    Redraw(styled);
    SendMouse(plain, WM_MOUSEMOVE, 10, 10);
    FinishFade(plain);
    SendMouse(plain, WM_MOUSELEAVE, 0, 0);
    SendMouse(styled, WM_MOUSEMOVE, 10, 10);
    SendMouse(deflt, WM_MOUSEMOVE, 10, 10);
    NextFadeStep(deflt);
    SetFocus(deflt);
    SendMouse(plain, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    Redraw(plain);
    SendMouse(plain, WM_LBUTTONUP, 10, 10);
    EnableWindow(styled, FALSE);
    Redraw(styled);
    SendMouse(deflt, WM_MOUSEMOVE, 10, 10);
    SendMouse(plain, WM_MOUSEMOVE, 10, 10);  // a fade is running when the window goes
    DestroyWindow(host);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  PngBytes picture_ = SolidPng(48, 48, 0xFF2080FF);
};

TEST_F(ButtonSoak, ManyButtonLivesGiveBackEveryObjectAndSurface) {
  // Three lives first: the image library keeps a few objects for the process.
  ExpectNothingLeaks(3, 40, [this] { LiveOnce(); },
                     {{"skin records", [] { return static_cast<long long>(SkinnedWindowCount()); }, 0, ""},
                      MemorySurfacesRow(),
                      GdiObjectsRow()});
  EXPECT_EQ(0, ButtonFadeCount());
}

}  // namespace
}  // namespace corvelle::test
