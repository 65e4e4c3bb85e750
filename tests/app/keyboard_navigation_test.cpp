// The keyboard on the main window's pages: Tab and Shift+Tab through the
// controls of the page shown in layout order, Ctrl+Tab in a multi-line box,
// Enter and Space on the focused push button and its focus ring, and the focus
// kept with its page when the page goes out of sight.
#include "app/keyboard_navigation.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/navigation.h"
#include "app/shop_code.h"
#include "main_window_fixture.h"
#include "skin/skin_state.h"
#include "support/pixels.h"
#include "support/synthetic_input.h"

namespace corvelle::test {
namespace {

const std::string kLink = CouponApplyPrefix() + "2206571234&activityId=9f3c2a";

// Runs this thread's messages the way the program's message loop does.
bool PumpLikeTheProgramUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (TranslateShortcut(msg) || TranslateDialogKey(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (condition()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

class Keyboard : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetForegroundWindow(Main());
    SetFocus(Main());
    ASSERT_TRUE(PumpLikeTheProgramUntil([] { return GetFocus() == Main(); }, 2000));
  }
  void TearDown() override {
    SetFocus(Main());
    MainWindowTest::TearDown();
  }

  // Presses the keys in order and lets them go in the reverse order, then runs
  // the messages until `until` holds.
  static bool Keys(std::initializer_list<WORD> keys, const std::function<bool()>& until) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(KeyInput(key, false));
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) inputs.push_back(KeyInput(*key, true));
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) return false;
    return PumpLikeTheProgramUntil(until, 3000);
  }
  static bool FocusIs(const char* name) { return GetFocus() == Control(name); }
  static std::string Focus() { return NameOf(GetFocus()) + (GetFocus() == Main() ? " (main window)" : ""); }
  static std::vector<std::string> TabOrder(bool backwards) {
    std::vector<std::string> names;
    HWND at = nullptr;
    for (int n = 0; n < 12; ++n) {
      at = NextTabStop(at, backwards);
      names.push_back(NameOf(at));
    }
    return names;
  }
  static std::string NameOf(HWND window) {
    for (const char* name :
         {"按钮14", "按钮8", "按钮3", "按钮6", "按钮1", "编辑框2", "编辑框3", "编辑框1", "编辑框6", "编辑框5"}) {
      if (Control(name) == window) return name;
    }
    return window == nullptr ? "none" : "other";
  }
};

// Each page's tab stops in layout order, wrapping round; the other pages and
// the controls placed outside their groups are never reached.
TEST_F(Keyboard, TabStopsAreThePageShownsControlsInLayoutOrder) {
  struct Case {
    int page;
    std::vector<std::string> cycle;
  } cases[] = {
      {0, {"按钮14"}},
      {1, {"按钮8", "按钮3", "按钮6", "编辑框2", "编辑框3", "编辑框6"}},
      {2, {"编辑框5"}},
      {3, {}},
  };
  for (const Case& c : cases) {
    ShowPage(c.page);
    std::vector<std::string> forward;
    std::vector<std::string> backward;
    for (int n = 0; n < 12; ++n) {
      forward.push_back(c.cycle.empty() ? "none" : c.cycle[static_cast<size_t>(n) % c.cycle.size()]);
      backward.push_back(c.cycle.empty() ? "none"
                                         : c.cycle[c.cycle.size() - 1 - static_cast<size_t>(n) % c.cycle.size()]);
    }
    EXPECT_EQ(forward, TabOrder(false)) << "page " << c.page;
    EXPECT_EQ(backward, TabOrder(true)) << "page " << c.page;
    // From a control of another page, Tab goes on in the page shown.
    for (const char* other : {"按钮14", "编辑框5", "按钮1", "编辑框1"}) {
      const std::string next = NameOf(NextTabStop(Control(other), false));
      EXPECT_TRUE(c.cycle.empty() ? next == "none" : std::find(c.cycle.begin(), c.cycle.end(), next) != c.cycle.end())
          << "page " << c.page << " from " << other << " to " << next;
    }
  }
}

// Real key presses through the message loop: Tab moves on (a box's text
// selected), Shift+Tab back, in a multi-line box too; Ctrl+Tab types a tab
// there; Tab in the address box moves nowhere else and types nothing.
TEST_F(Keyboard, TabShiftTabAndCtrlTabWithTheRealKeyboard) {
  ShowPage(1);
  SetFocus(Main());  // not where an earlier visit to the page left it
  WriteText(kMarketingCodeBox, kLink);
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs("按钮8"); })) << "focus on " << Focus();
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs("按钮3"); })) << "focus on " << Focus();
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs("按钮6"); })) << "focus on " << Focus();
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs(kMarketingCodeBox); })) << "focus on " << Focus();
  DWORD from = 0, to = 0;
  SendMessageA(Control(kMarketingCodeBox), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(0u, from);
  EXPECT_EQ(kLink.size(), to);
  ASSERT_TRUE(Keys({VK_SHIFT, VK_TAB}, [] { return FocusIs("按钮6"); })) << "focus on " << Focus();
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs(kMarketingCodeBox); })) << "focus on " << Focus();
  SendMessageA(Control(kMarketingCodeBox), EM_SETSEL, kLink.size(), kLink.size());
  ASSERT_TRUE(Keys({VK_CONTROL, VK_TAB}, [] { return ReadText(kMarketingCodeBox) == kLink + "\t"; }));
  EXPECT_TRUE(FocusIs(kMarketingCodeBox));
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs(kShopCodeBox); })) << "focus on " << Focus();
  EXPECT_EQ(kLink + "\t", ReadText(kMarketingCodeBox));  // the tab typed stays, the link is kept
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs("编辑框6"); })) << "focus on " << Focus();
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs("按钮8"); })) << "focus on " << Focus();
  ASSERT_TRUE(Keys({VK_SHIFT, VK_TAB}, [] { return FocusIs("编辑框6"); })) << "focus on " << Focus();

  ShowPage(2);
  const std::string address = ReadText("编辑框5");
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs("编辑框5"); })) << "focus on " << Focus();
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs("编辑框5"); })) << "focus on " << Focus();
  ASSERT_TRUE(Keys({VK_CONTROL, VK_TAB}, [] { return FocusIs("编辑框5"); })) << "focus on " << Focus();
  EXPECT_EQ(address, ReadText("编辑框5"));
}

// Enter and Space press the focused push button; a held Enter presses once;
// a button of a page not shown is not pressed.
TEST_F(Keyboard, EnterAndSpacePressTheFocusedButton) {
  struct Case {
    const char* name;
    WORD key;
  } cases[] = {{"Enter", VK_RETURN}, {"Space", VK_SPACE}};
  for (const Case& c : cases) {
    ShowPage(1);
    WriteText(kMarketingCodeBox, kLink);
    WriteText(kShopCodeBox, "");
    FocusByKeyboard(Control("按钮3"));
    ASSERT_TRUE(FocusIs("按钮3"));
    EXPECT_TRUE(Keys({c.key}, [] { return !ReadText(kShopCodeBox).empty(); })) << c.name;
    EXPECT_EQ(BuildShopCode(kLink), ReadText(kShopCodeBox)) << c.name;
  }
  // A repeat of a held Enter is taken without pressing again.
  WriteText(kShopCodeBox, "");
  MSG repeat{Control("按钮3"), WM_KEYDOWN, VK_RETURN, 1 | (1 << 30), 0, {}};
  EXPECT_TRUE(TranslateDialogKey(repeat));
  EXPECT_EQ("", ReadText(kShopCodeBox));

  // The focus on a button of a page not shown: Enter is not the button's.
  SetFocus(Control("按钮14"));
  MSG enter{Control("按钮14"), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_FALSE(TranslateDialogKey(enter));
  EXPECT_EQ(1, CurrentPage(kPagesTabName));
}

int RingPixels(HWND button) {
  // The ring's theme colour tints the button's rim: green well above red there.
  const Pixels shown = CaptureClient(button);
  int count = 0;
  for (int y = 0; y < shown.height; ++y)
    for (int x : {0, 1, shown.width - 3, shown.width - 2}) {
      const COLORREF c = shown.At(x, y);
      if (GetGValue(c) > GetRValue(c) + 50) ++count;
    }
  return count;
}

// The focused push button shows its focus ring once the keyboard moved the
// focus; a button focused by the mouse alone shows the focus look without it.
TEST_F(Keyboard, TheFocusRingShowsAfterTheKeyboardMovedTheFocus) {
  ShowPage(1);
  SkinnedWindow* record = SkinnedWindowOf(Main());
  ASSERT_NE(nullptr, record);
  record->HideFocusCues();
  HWND button = Control("按钮3");
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 15));  // the mouse's way to the focus
  SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(50, 15));
  ASSERT_TRUE(FocusIs("按钮3"));
  PumpLikeTheProgramUntil([] { return false; }, 100);
  EXPECT_EQ(0, RingPixels(button));
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs("按钮6"); })) << "focus on " << Focus();
  EXPECT_TRUE(PumpLikeTheProgramUntil([&] { return RingPixels(Control("按钮6")) > 20; }, 2000));
  EXPECT_EQ(0, RingPixels(button));
  ASSERT_TRUE(Keys({VK_SHIFT, VK_TAB}, [] { return FocusIs("按钮3"); })) << "focus on " << Focus();
  EXPECT_TRUE(PumpLikeTheProgramUntil([&] { return RingPixels(button) > 20; }, 2000));
  EXPECT_TRUE(PumpLikeTheProgramUntil([&] { return RingPixels(Control("按钮6")) == 0; }, 2000));
}

// Keys never go to a control nobody sees: the focus leaves a page that goes
// out of sight and comes back with it.
TEST_F(Keyboard, TheFocusGoesAndComesBackWithItsPage) {
  ShowPage(1);
  FocusByKeyboard(Control(kMarketingCodeBox));
  ASSERT_TRUE(FocusIs(kMarketingCodeBox));
  ShowPage(2);
  EXPECT_EQ(Main(), GetFocus());
  ASSERT_TRUE(Keys({VK_TAB}, [] { return FocusIs("编辑框5"); })) << "focus on " << Focus();
  ShowPage(1);
  EXPECT_TRUE(FocusIs(kMarketingCodeBox));
  ShowPage(2);
  EXPECT_TRUE(FocusIs("编辑框5"));
}

}  // namespace
}  // namespace corvelle::test
