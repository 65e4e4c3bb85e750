// The pages not shown at start are made after the window's first complete
// paint, or at once when one of their controls is asked for. Each case needs a
// main window of its own, so it runs in a child process (child_process.h) and
// the parent checks that every expectation held there.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/gui_layer.h"
#include "app/navigation.h"
#include "app/run_log.h"
#include "app/shop_code.h"
#include "app/startup.h"
#include "child_process.h"
#include "skin/skin_state.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int DescendantCount(HWND window) {
  int count = 0;
  EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST(LaterPagesChild, DISABLED_ProgramMakesThemAfterTheFirstPaint) {
  ASSERT_FALSE(ChildMode().empty()) << "runs only as the child of the LaterPages tests";
  const HWND window = StartCorvelle();
  ASSERT_NE(nullptr, window);
  // Nothing of the other pages is asked for by name here: that would make them.
  const int atStart = DescendantCount(window);
  EXPECT_TRUE(CreatedLater(kMarketingCodeBox));
  EXPECT_FALSE(CreatedLater("按钮14"));
  EXPECT_TRUE(IsWindowVisible(window));

  ASSERT_TRUE(PumpUntil([&] { return DescendantCount(window) > atStart; }, 5000))
      << "the other pages were not made after the first paint";
  PumpMessagesFor(50);
  // Made whole: skinned, prepared by their handler, and out of sight.
  const HWND box = WindowHandle(kMarketingCodeBox);
  ASSERT_NE(nullptr, box);
  EXPECT_NE(nullptr, ControlEntryOf(box));
  EXPECT_NE(nullptr, ControlEntryOf(WindowHandle("按钮3")));
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_EQ(0, CurrentPage(kPagesTabName));
  EXPECT_GE(SendMessageA(WindowHandle(kRunLogName), EM_GETLIMITTEXT, 0, 0), static_cast<LRESULT>(kRunLogLimit));
  const int whole = DescendantCount(window);
  PumpMessagesFor(100);
  EXPECT_EQ(whole, DescendantCount(window)) << "made twice";

  EXPECT_TRUE(SetCurrentPage(kPagesTabName, 1));
  EXPECT_TRUE(IsWindowVisible(box));
  DestroyWindow(window);
}

// A small layout of two pages, for the order of the handlers.
const WindowLayout& TwoPageLayout() {
  static const WindowLayout layout = [] {
    WindowLayout l;
    l.title = "two pages";
    l.left = 40;
    l.top = 40;
    l.width = 320;
    l.height = 240;
    l.style = WS_POPUP | WS_CLIPCHILDREN;
    l.iconResourceId = 129;
    l.tabPageTitles = {"one", "two"};
    l.controls = {
        {"tab", ControlKind::TabControl, nullptr, -1, 0, 0, 320, 240, "", 0, 0, 0},
        {"first", ControlKind::Label, "tab", 0, 10, 30, 100, 20, "first", 0, 0, 0},
        {"box", ControlKind::ShapeBox, "tab", 1, 10, 30, 200, 150, "", 0, 0, 0},
        {"second", ControlKind::Label, "box", -1, 10, 10, 100, 20, "second", 0, 0, 0},
    };
    return l;
  }();
  return layout;
}

struct HandlerRecord {
  int windowCreated = 0;
  int laterPagesCreated = 0;
  bool laterRanInsideWindowCreated = false;
  bool windowCreatedRunning = false;
};

TEST(LaterPagesChild, DISABLED_AskedForByTheWindowCreatedHandler) {
  ASSERT_FALSE(ChildMode().empty()) << "runs only as the child of the LaterPages tests";
  static HandlerRecord record;
  GuiHandlers handlers;
  handlers.windowCreated = [] {
    record.windowCreatedRunning = true;
    ++record.windowCreated;
    // Made at once, while their own handler waits for this one to end.
    EXPECT_NE(nullptr, WindowHandle("second"));
    EXPECT_EQ(0, record.laterPagesCreated);
    record.windowCreatedRunning = false;
  };
  handlers.laterPagesCreated = [] {
    ++record.laterPagesCreated;
    record.laterRanInsideWindowCreated = record.windowCreatedRunning;
  };
  const HWND window = LoadMainWindow(TwoPageLayout(), handlers);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(1, record.windowCreated);
  EXPECT_EQ(1, record.laterPagesCreated);
  EXPECT_FALSE(record.laterRanInsideWindowCreated);
  PumpMessagesFor(100);
  EXPECT_EQ(1, record.laterPagesCreated) << "the later pages' handler ran twice";
  // Its page is not shown: the box stays hidden until it is.
  EXPECT_FALSE(IsWindowVisible(WindowHandle("box")));
  EXPECT_TRUE(IsWindowVisible(WindowHandle("first")));
  DestroyWindow(window);
}

TEST(LaterPages, AreMadeWholeAfterTheFirstPaintOrWhenAskedFor) {
  for (const char* test : {"LaterPagesChild.DISABLED_ProgramMakesThemAfterTheFirstPaint",
                           "LaterPagesChild.DISABLED_AskedForByTheWindowCreatedHandler"}) {
    const ChildResult child = RunChildTest(test, "check");
    ASSERT_TRUE(child.finished) << test << ": the child did not end\n" << child.output;
    EXPECT_EQ(0u, child.exitCode) << test << "\n" << child.output;
    EXPECT_NE(std::string::npos, child.output.find("[  PASSED  ] 1 test")) << test << "\n" << child.output;
  }
}

}  // namespace
}  // namespace corvelle::test
