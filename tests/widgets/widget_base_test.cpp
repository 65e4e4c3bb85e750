// The widget base: attaching, the way from a window to its widget, message
// routing, and giving the window back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/gdi_handles.h"
#include "skin/skin_state.h"
#include "skinned_host.h"
#include "support/message_pump.h"
#include "widgets/widget_base.h"

namespace corvelle {
namespace {

constexpr UINT kPing = WM_APP + 7;

// Records what reaches it; answers kPing with the instance number.
class RecordingWidget : public WidgetBase {
 public:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    if (message == kPing) return 1000 + GetInstanceNumber();
    return WidgetBase::HandleMessage(window, message, wParam, lParam);
  }
  std::vector<UINT> messages;
};

// Hidden unless a test needs paints: showing and destroying visible windows is slow under the test display.
UniqueWindow MakeCanvas(int width = 120, int height = 80, bool visible = false) {
  return UniqueWindow(CreateWindowExA(0, "STATIC", "", WS_POPUP | (visible ? WS_VISIBLE : 0), 20, 20, width, height,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
}

class WidgetBaseTest : public ::testing::Test {
 protected:
  // Every widget of the test has detached, through its window's destruction or its own.
  void TearDown() override { EXPECT_EQ(0, test::WindowsLeadingToWidgets()); }
};

TEST_F(WidgetBaseTest, TwoWidgetsGetDistinctNumbersAndEachWindowLeadsToItsOwn) {
  UniqueWindow a = MakeCanvas(), b = MakeCanvas();
  RecordingWidget first, second;
  const int firstNumber = first.AttachToWindow(a.get());
  const int secondNumber = second.AttachToWindow(b.get());
  EXPECT_GT(firstNumber, 0);
  EXPECT_GT(secondNumber, firstNumber);
  EXPECT_EQ(firstNumber, first.GetInstanceNumber());
  EXPECT_EQ(&first, WidgetInstanceForWindow(a.get()));
  EXPECT_EQ(&second, WidgetInstanceForWindow(b.get()));
  EXPECT_EQ(1, first.IsDirty());
  EXPECT_EQ(a.get(), first.GetWindow());
}

TEST_F(WidgetBaseTest, AttachDetachAndAttachAgainOnAnotherWindowTakesANewNumber) {
  UniqueWindow a = MakeCanvas(), b = MakeCanvas();
  RecordingWidget widget;
  const int number = widget.AttachToWindow(a.get());
  ASSERT_GT(number, 0);
  const LONG_PTR original = reinterpret_cast<LONG_PTR>(widget.PreviousProc());
  widget.DetachFromWindow();
  EXPECT_EQ(original, GetWindowLongPtrA(a.get(), GWLP_WNDPROC));
  EXPECT_EQ(0, widget.GetInstanceNumber());
  EXPECT_EQ(nullptr, widget.GetWindow());
  EXPECT_EQ(nullptr, WidgetInstanceForWindow(a.get()));
  EXPECT_EQ(nullptr, CanvasOf(a.get()));
  EXPECT_GT(widget.AttachToWindow(b.get()), number) << "numbers are never reused";
  EXPECT_EQ(&widget, WidgetInstanceForWindow(b.get()));
  EXPECT_EQ(nullptr, WidgetInstanceForWindow(a.get()));
}

TEST_F(WidgetBaseTest, EveryMessageOfTheWindowReachesItsOwnInstance) {
  UniqueWindow a = MakeCanvas(), b = MakeCanvas();
  RecordingWidget first, second;
  ASSERT_GT(first.AttachToWindow(a.get()), 0);
  ASSERT_GT(second.AttachToWindow(b.get()), 0);
  EXPECT_EQ(1000 + first.GetInstanceNumber(), SendMessageA(a.get(), kPing, 0, 0));
  EXPECT_EQ(1000 + second.GetInstanceNumber(), SendMessageA(b.get(), kPing, 0, 0));
  // Other messages go on to the previous procedure (the static control's text).
  SetWindowTextA(a.get(), "hello");
  char text[16] = {};
  GetWindowTextA(a.get(), text, sizeof(text));
  EXPECT_STREQ("hello", text);
  EXPECT_NE(first.messages.end(), std::find(first.messages.begin(), first.messages.end(), WM_SETTEXT));
  EXPECT_EQ(second.messages.end(), std::find(second.messages.begin(), second.messages.end(), WM_SETTEXT));
}

// Only the widget's own window leads to it, and only while it is attached;
// a second widget cannot take a window that already has one.
TEST_F(WidgetBaseTest, OnlyTheWidgetsOwnWindowLeadsToIt) {
  UniqueWindow a = MakeCanvas(), b = MakeCanvas();
  RecordingWidget widget, other, third;
  ASSERT_GT(widget.AttachToWindow(a.get()), 0);
  ASSERT_GT(other.AttachToWindow(b.get()), 0);
  EXPECT_EQ(&widget, WidgetInstanceForWindow(a.get()));
  EXPECT_EQ(&other, WidgetInstanceForWindow(b.get()));
  EXPECT_EQ(0, third.AttachToWindow(b.get()));
  EXPECT_EQ(&other, WidgetInstanceForWindow(b.get()));

  widget.messages.clear();
  SendMessageA(b.get(), kPing, 0, 0);
  EXPECT_TRUE(widget.messages.empty()) << "a message to the other window reached the widget";

  widget.DetachFromWindow();
  EXPECT_EQ(nullptr, WidgetInstanceForWindow(a.get()));
  EXPECT_EQ(nullptr, CanvasOf(a.get()));
  ASSERT_GT(widget.AttachToWindow(a.get()), 0);
  EXPECT_EQ(&widget, WidgetInstanceForWindow(a.get()));
  const HWND gone = a.get();
  a.reset();
  EXPECT_FALSE(widget.IsAttached());
  EXPECT_EQ(nullptr, WidgetInstanceForWindow(gone));
  EXPECT_EQ(&other, WidgetInstanceForWindow(b.get()));
}

TEST_F(WidgetBaseTest, DestroyingTheWindowDetaches) {
  UniqueWindow a = MakeCanvas();
  RecordingWidget widget;
  ASSERT_GT(widget.AttachToWindow(a.get()), 0);
  a.reset();
  EXPECT_FALSE(widget.IsAttached());
  EXPECT_EQ(nullptr, widget.GetWindow());
  EXPECT_EQ(WM_NCDESTROY, widget.messages.back());
}

TEST_F(WidgetBaseTest, InvalidateMarksDirtyAndQueuesAPaintWithoutErasing) {
  UniqueWindow a = MakeCanvas(120, 80, true);
  RecordingWidget widget;
  ASSERT_GT(widget.AttachToWindow(a.get()), 0);
  // The first paint of the shown window is out of the way.
  ASSERT_TRUE(test::PumpUntil(
      [&a] {
        RECT pending{};
        return !GetUpdateRect(a.get(), &pending, FALSE);
      },
      2000));
  widget.SetDirty(0);
  widget.messages.clear();
  widget.Invalidate();
  EXPECT_EQ(1, widget.IsDirty());
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(a.get(), &update, FALSE));
  UpdateWindow(a.get());
  EXPECT_NE(widget.messages.end(), std::find(widget.messages.begin(), widget.messages.end(), WM_PAINT));
  EXPECT_EQ(widget.messages.end(), std::find(widget.messages.begin(), widget.messages.end(), WM_ERASEBKGND));
}

TEST_F(WidgetBaseTest, BadWindowsAndDoubleAttachAreRefused) {
  RecordingWidget widget, second;
  EXPECT_EQ(0, widget.AttachToWindow(nullptr));
  EXPECT_FALSE(widget.IsAttached());
  UniqueWindow a = MakeCanvas(), b = MakeCanvas();
  const int number = widget.AttachToWindow(a.get());
  EXPECT_GT(number, 0);
  EXPECT_EQ(0, widget.AttachToWindow(b.get()));
  EXPECT_EQ(number, widget.GetInstanceNumber());
  EXPECT_EQ(nullptr, WidgetInstanceForWindow(b.get()));
  // A window leads to one widget: a second one is refused and takes nothing.
  const LONG_PTR procedure = GetWindowLongPtrA(a.get(), GWLP_WNDPROC);
  EXPECT_EQ(0, second.AttachToWindow(a.get()));
  EXPECT_FALSE(second.IsAttached());
  EXPECT_EQ(procedure, GetWindowLongPtrA(a.get(), GWLP_WNDPROC));
  EXPECT_EQ(&widget, WidgetInstanceForWindow(a.get()));
  EXPECT_EQ(1000 + number, SendMessageA(a.get(), kPing, 0, 0));
}

TEST_F(WidgetBaseTest, AWidgetDestroyedWhileAttachedGivesItsWindowBack) {
  UniqueWindow a = MakeCanvas();
  const LONG_PTR original = GetWindowLongPtrA(a.get(), GWLP_WNDPROC);
  {
    RecordingWidget widget;
    ASSERT_GT(widget.AttachToWindow(a.get()), 0);
    EXPECT_NE(original, GetWindowLongPtrA(a.get(), GWLP_WNDPROC));
  }
  EXPECT_EQ(original, GetWindowLongPtrA(a.get(), GWLP_WNDPROC));
  EXPECT_EQ(nullptr, CanvasOf(a.get()));
  // The window works on with its own procedure alone.
  EXPECT_EQ(TRUE, SendMessageA(a.get(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("still fine")));
  char text[16] = {};
  GetWindowTextA(a.get(), text, sizeof(text));
  EXPECT_STREQ("still fine", text);
  EXPECT_EQ(nullptr, WidgetInstanceForWindow(a.get()));
}

}  // namespace
}  // namespace corvelle
