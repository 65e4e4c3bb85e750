// The pages not shown at start are made when first needed: when one of their
// controls is asked for or their page is shown. Each case needs a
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
#include "support/process_figures.h"

namespace corvelle::test {
namespace {

TEST(LaterPagesChild, DISABLED_ProgramMakesThemWhenTheirPageIsShown) {
  ASSERT_FALSE(ChildMode().empty()) << "runs only as the child of the LaterPages tests";
  const HWND window = StartCorvelle();
  ASSERT_NE(nullptr, window);
  // Nothing of the other pages is asked for by name here: that would make them.
  const int atStart = DescendantWindowCount(window);
  EXPECT_TRUE(CreatedLater(kMarketingCodeBox));
  EXPECT_FALSE(CreatedLater("按钮14"));
  EXPECT_TRUE(IsWindowVisible(window));
  // Waiting, and the marketing-code check's ticks, make nothing.
  PumpMessagesFor(400);
  EXPECT_EQ(atStart, DescendantWindowCount(window));
  EXPECT_FALSE(ControlMade(kMarketingCodeBox));
  // Nor does the keyboard's walk through the page shown, or showing the first page again.
  ControlWindowsInLayoutOrder();
  EXPECT_TRUE(SetCurrentPage(kPagesTabName, 0));
  EXPECT_FALSE(ControlMade(kMarketingCodeBox));

  // The coupon page shown: its controls are made whole, skinned and prepared by their handler.
  ASSERT_TRUE(SetCurrentPage(kPagesTabName, 1));
  EXPECT_GT(DescendantWindowCount(window), atStart);
  EXPECT_TRUE(ControlMade(kMarketingCodeBox));
  const HWND box = WindowHandle(kMarketingCodeBox);
  ASSERT_NE(nullptr, box);
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_NE(nullptr, ControlEntryOf(box));
  EXPECT_NE(nullptr, ControlEntryOf(WindowHandle("按钮3")));
  EXPECT_GE(SendMessageA(WindowHandle(kRunLogName), EM_GETLIMITTEXT, 0, 0), static_cast<LRESULT>(kRunLogLimit));
  // The other later pages came with it, out of sight.
  EXPECT_FALSE(IsWindowVisible(WindowHandle("编辑框5")));
  const int whole = DescendantWindowCount(window);
  EXPECT_TRUE(SetCurrentPage(kPagesTabName, 2));
  PumpMessagesFor(100);
  EXPECT_EQ(whole, DescendantWindowCount(window)) << "made twice";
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

TEST(LaterPages, AreMadeWholeWhenFirstNeeded) {
  for (const char* test : {"LaterPagesChild.DISABLED_ProgramMakesThemWhenTheirPageIsShown",
                           "LaterPagesChild.DISABLED_AskedForByTheWindowCreatedHandler"}) {
    const ChildResult child = RunChildTest(test, "check");
    ASSERT_TRUE(child.finished) << test << ": the child did not end\n" << child.output;
    EXPECT_EQ(0u, child.exitCode) << test << "\n" << child.output;
    EXPECT_NE(std::string::npos, child.output.find("[  PASSED  ] 1 test")) << test << "\n" << child.output;
  }
}

}  // namespace
}  // namespace corvelle::test
