// The widget base and the instance table: numbering, reuse, message routing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/gdi_handles.h"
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

class WidgetTable : public ::testing::Test {
 protected:
  void SetUp() override { ResetWidgetInstanceTable(); }
  void TearDown() override { ResetWidgetInstanceTable(); }
};

TEST_F(WidgetTable, TwoWidgetsAttachedInTurnGetNumbersOneAndTwo) {
  UniqueWindow a = MakeCanvas(), b = MakeCanvas();
  RecordingWidget first, second;
  EXPECT_EQ(1, first.AttachToWindow(a.get()));
  EXPECT_EQ(2, second.AttachToWindow(b.get()));
  EXPECT_EQ(2, WidgetTableSize());
  const WidgetTableEntry* entry = WidgetTableEntryAt(2);
  ASSERT_NE(nullptr, entry);
  EXPECT_EQ(b.get(), entry->entryWindow);
  EXPECT_EQ(0, entry->free);
  EXPECT_EQ(&second, entry->instance);
  EXPECT_EQ(1, first.IsDirty());
  EXPECT_EQ(a.get(), first.GetWindow());
  EXPECT_EQ(&first, WidgetInstanceForWindow(a.get()));
}

TEST_F(WidgetTable, AttachDetachAndAttachAgainOnAnotherWindowReusesEntryOne) {
  UniqueWindow a = MakeCanvas(), b = MakeCanvas();
  RecordingWidget widget;
  ASSERT_EQ(1, widget.AttachToWindow(a.get()));
  const LONG_PTR original = reinterpret_cast<LONG_PTR>(widget.PreviousProc());
  widget.DetachFromWindow();
  EXPECT_EQ(original, GetWindowLongPtrA(a.get(), GWLP_WNDPROC));
  EXPECT_EQ(0, widget.GetInstanceNumber());
  EXPECT_EQ(nullptr, widget.GetWindow());
  ASSERT_NE(nullptr, WidgetTableEntryAt(1));
  EXPECT_EQ(1, WidgetTableEntryAt(1)->free);
  EXPECT_EQ(nullptr, WidgetTableEntryAt(1)->entryWindow);
  EXPECT_EQ(1, widget.AttachToWindow(b.get()));
  EXPECT_EQ(1, WidgetTableSize());
  EXPECT_EQ(b.get(), WidgetTableEntryAt(1)->entryWindow);
}

TEST_F(WidgetTable, EveryMessageOfTheWindowReachesItsOwnInstance) {
  UniqueWindow a = MakeCanvas(), b = MakeCanvas();
  RecordingWidget first, second;
  ASSERT_EQ(1, first.AttachToWindow(a.get()));
  ASSERT_EQ(2, second.AttachToWindow(b.get()));
  EXPECT_EQ(1001, SendMessageA(a.get(), kPing, 0, 0));
  EXPECT_EQ(1002, SendMessageA(b.get(), kPing, 0, 0));
  // Other messages go on to the previous procedure (the static control's text).
  SetWindowTextA(a.get(), "hello");
  char text[16] = {};
  GetWindowTextA(a.get(), text, sizeof(text));
  EXPECT_STREQ("hello", text);
  EXPECT_NE(first.messages.end(), std::find(first.messages.begin(), first.messages.end(), WM_SETTEXT));
  EXPECT_EQ(second.messages.end(), std::find(second.messages.begin(), second.messages.end(), WM_SETTEXT));
}

TEST_F(WidgetTable, DestroyingTheWindowFreesItsEntry) {
  UniqueWindow a = MakeCanvas();
  RecordingWidget widget;
  ASSERT_EQ(1, widget.AttachToWindow(a.get()));
  a.reset();
  EXPECT_FALSE(widget.IsAttached());
  EXPECT_EQ(1, WidgetTableEntryAt(1)->free);
  EXPECT_EQ(WM_NCDESTROY, widget.messages.back());
}

TEST_F(WidgetTable, PropertyKindsAndPackedSizes) {
  UniqueWindow a = MakeCanvas(130, 70);
  RecordingWidget widget;
  ASSERT_EQ(1, widget.AttachToWindow(a.get()));
  RECT client{};
  GetClientRect(a.get(), &client);
  EXPECT_EQ(client.bottom * 65536 + client.right, widget.Property(kWidgetGetSize, 0));
  // Setters answer 0.
  EXPECT_EQ(0, widget.Property(kWidgetSetDirty, 0));
  EXPECT_EQ(0, widget.Property(kWidgetGetDirty, 0));
  EXPECT_EQ(0, widget.Property(kWidgetSetDirty, 1));
  EXPECT_EQ(1, widget.Property(kWidgetGetDirty, 0));
  EXPECT_EQ(0, widget.Property(kWidgetSetDirty, 5));  // only 1 sets it
  EXPECT_EQ(0, widget.IsDirty());
  EXPECT_EQ(0, widget.Property(kWidgetSetPaintedSize, 40 * 65536 + 90));
  EXPECT_EQ(90, widget.PaintedWidth());
  EXPECT_EQ(40, widget.PaintedHeight());
  EXPECT_EQ(0, widget.Property(4, 123));
  EXPECT_EQ(0, widget.Property(99, 123));
  // The entry's forwarders reach the same operations.
  const WidgetTableEntry* entry = WidgetTableEntryAt(1);
  ASSERT_TRUE(entry->auxEntry2);
  EXPECT_EQ(0, entry->auxEntry2(kWidgetSetDirty, 1));
  EXPECT_EQ(1, widget.IsDirty());
  EXPECT_EQ(1, entry->auxEntry2(kWidgetGetDirty, 0));
  EXPECT_EQ(0, entry->auxEntry3(1, 2, 3));
}

TEST_F(WidgetTable, InvalidateMarksDirtyAndQueuesAPaintWithoutErasing) {
  UniqueWindow a = MakeCanvas(120, 80, true);
  RecordingWidget widget;
  ASSERT_EQ(1, widget.AttachToWindow(a.get()));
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

TEST_F(WidgetTable, MakeEntriesOutsideTheTableChangesNothing) {
  RecordingWidget widget;
  EXPECT_EQ(0, widget.MakeEntries(1));
  UniqueWindow a = MakeCanvas();
  ASSERT_EQ(1, widget.AttachToWindow(a.get()));
  EXPECT_EQ(0, widget.MakeEntries(2));
  EXPECT_EQ(0, widget.MakeEntries(-1));
  EXPECT_EQ(1, widget.MakeEntries(1));
  EXPECT_EQ(1, WidgetTableSize());
}

TEST_F(WidgetTable, BadWindowsAndDoubleAttachAreRefused) {
  RecordingWidget widget;
  EXPECT_EQ(0, widget.AttachToWindow(nullptr));
  EXPECT_EQ(0, WidgetTableSize());
  UniqueWindow a = MakeCanvas(), b = MakeCanvas();
  EXPECT_EQ(1, widget.AttachToWindow(a.get()));
  EXPECT_EQ(0, widget.AttachToWindow(b.get()));
  EXPECT_EQ(1, WidgetTableSize());
}

TEST_F(WidgetTable, AWidgetDestroyedWhileAttachedGivesItsWindowBack) {
  UniqueWindow a = MakeCanvas();
  const LONG_PTR original = GetWindowLongPtrA(a.get(), GWLP_WNDPROC);
  {
    RecordingWidget widget;
    ASSERT_EQ(1, widget.AttachToWindow(a.get()));
    EXPECT_NE(original, GetWindowLongPtrA(a.get(), GWLP_WNDPROC));
  }
  EXPECT_EQ(original, GetWindowLongPtrA(a.get(), GWLP_WNDPROC));
  EXPECT_EQ(1, WidgetTableEntryAt(1)->free);
  // The window works on with its own procedure alone.
  EXPECT_EQ(TRUE, SendMessageA(a.get(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("still fine")));
  char text[16] = {};
  GetWindowTextA(a.get(), text, sizeof(text));
  EXPECT_STREQ("still fine", text);
  EXPECT_EQ(nullptr, WidgetInstanceForWindow(a.get()));
}

}  // namespace
}  // namespace corvelle
