// The main window's Ctrl + digit shortcuts below the end-to-end level: which
// key presses the message loop hands to a navigation item, and which it lets
// pass.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/gui_layer.h"
#include "app/navigation.h"
#include "app/shop_code.h"
#include "main_window_fixture.h"
#include "support/message_box_answerer.h"

namespace corvelle::test {
namespace {

// Bit 30 of a WM_KEYDOWN's lParam is the key's previous state: set when the key was already down,
// so it marks an auto-repeat.
constexpr LPARAM kRepeatBit = 1 << 30;

// Values are single bits so that a case can combine them: kCtrl | kShift is 3.
enum Modifier { kCtrl = 1, kShift = 2, kAlt = 4 };
enum Target { kMainWindow, kChildControl, kOtherWindow, kNoWindow };

// Sets the thread's view of the modifier keys, as the message loop reads it.
void HoldModifiers(int modifiers) {
  BYTE keys[256] = {};
  // Starts from the present state, so keys other than the modifiers keep theirs.
  GetKeyboardState(keys);
  const struct {
    int flag;
    int keysOf[3];
  } held[] = {
      {kCtrl, {VK_CONTROL, VK_LCONTROL, 0}}, {kShift, {VK_SHIFT, VK_LSHIFT, 0}}, {kAlt, {VK_MENU, VK_LMENU, 0}}};
  for (const auto& h : held) {
    for (int vk : h.keysOf) {
      // The high bit, 0x80, means down. The general code and the left-hand one change together,
      // and a modifier absent from the flags is written as up: with 3, Ctrl and Shift go down and
      // Alt goes up.
      if (vk != 0) keys[vk] = (modifiers & h.flag) != 0 ? 0x80 : 0;
    }
  }
  SetKeyboardState(keys);
}

// Hands TranslateShortcut a message built on the spot, bypassing the queue, and returns whether it
// was taken.
bool Press(UINT message, WPARAM key, int modifiers, LPARAM repeat, HWND target) {
  HoldModifiers(modifiers);
  MSG msg{};
  msg.hwnd = target;
  msg.message = message;
  msg.wParam = key;
  // The low word is the repeat count, 1 for a single press.
  msg.lParam = 1 | repeat;
  const bool taken = TranslateShortcut(msg);
  // The key state belongs to the thread and would otherwise carry over into the next press.
  HoldModifiers(0);
  return taken;
}

class KeyboardShortcuts : public MainWindowTest {
 protected:
  void TearDown() override {
    HoldModifiers(0);
    if (other_ != nullptr) DestroyWindow(other_);
    MainWindowTest::TearDown();
  }
  HWND Window(Target target) {
    switch (target) {
      case kMainWindow: return Main();
      case kChildControl: return Control(kMarketingCodeBox);
      case kOtherWindow:
        // Made on first request and reused afterwards; TearDown destroys it.
        if (other_ == nullptr)
          other_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        return other_;
      case kNoWindow: return nullptr;
    }
    return nullptr;
  }
  HWND other_ = nullptr;
};

// Each row must agree on two things: what the call returned and whether the item really ran. Key
// code 0x132 has '2' (0x32) as its low byte, so a comparison cut down to one byte would wrongly
// take it.
TEST_F(KeyboardShortcuts, OnlyAFreshCtrlDigitPressInTheMainWindowRunsItsItem) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM key;
    int modifiers;
    LPARAM repeat;
    Target target;
    bool taken;
  } cases[] = {
      {"Ctrl+2 in the main window", WM_KEYDOWN, '2', kCtrl, 0, kMainWindow, true},
      {"Ctrl+2 in an edit box of it", WM_KEYDOWN, '2', kCtrl, 0, kChildControl, true},
      {"Ctrl+4 asks the exit question", WM_KEYDOWN, '4', kCtrl, 0, kMainWindow, true},
      {"Ctrl+2 held down (repeat)", WM_KEYDOWN, '2', kCtrl, kRepeatBit, kMainWindow, false},
      {"2 without Ctrl", WM_KEYDOWN, '2', 0, 0, kMainWindow, false},
      {"Ctrl+Shift+2", WM_KEYDOWN, '2', kCtrl | kShift, 0, kMainWindow, false},
      {"Ctrl+Alt+2", WM_KEYDOWN, '2', kCtrl | kAlt, 0, kMainWindow, false},
      {"Ctrl+2 in another window", WM_KEYDOWN, '2', kCtrl, 0, kOtherWindow, false},
      {"Ctrl+2 as a thread message", WM_KEYDOWN, '2', kCtrl, 0, kNoWindow, false},
      {"Ctrl+2 released", WM_KEYUP, '2', kCtrl, 0, kMainWindow, false},
      {"Ctrl+2 as a character", WM_CHAR, '2', kCtrl, 0, kMainWindow, false},
      {"Ctrl+5 (no item)", WM_KEYDOWN, '5', kCtrl, 0, kMainWindow, false},
      {"Ctrl+0 (no item)", WM_KEYDOWN, '0', kCtrl, 0, kMainWindow, false},
      {"Ctrl + key code 0x132", WM_KEYDOWN, 0x132, kCtrl, 0, kMainWindow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Items 1 and 3 first, through the shortcut itself: neither item 2 nor the
    // exit item is then the selected one, whose click would do nothing.
    ASSERT_TRUE(Press(WM_KEYDOWN, '1', kCtrl, 0, Main()));
    ASSERT_TRUE(Press(WM_KEYDOWN, '3', kCtrl, 0, Main()));
    ASSERT_EQ(2, CurrentPage(kPagesTabName));

    // Answers No to the exit question, so the Ctrl+4 row leaves the window alive for the rows
    // after it.
    MessageBoxAnswerer answer(IDNO);
    EXPECT_EQ(c.taken, Press(c.message, c.key, c.modifiers, c.repeat, Window(c.target)));
    // Ctrl+4 shows in the answered question, the other keys in the page leaving index 2: Ctrl+2
    // moves it to 1, Ctrl+5 leaves it at 2.
    const bool ranTheItem = c.key == '4' ? answer.answered() : CurrentPage(kPagesTabName) != 2;
    EXPECT_EQ(c.taken, ranTheItem) << "page " << CurrentPage(kPagesTabName);
    if (c.taken && c.key == '2') {
      EXPECT_EQ(1, CurrentPage(kPagesTabName));
    }
    EXPECT_TRUE(IsWindow(Main()));
  }
  EXPECT_TRUE(RecordedEndProgram().exitCodes.empty());
}

}  // namespace
}  // namespace corvelle::test
