// Every skinned control draws on the screen only in its own paint: hovering,
// focusing, pressing keys, changing values, enabling and disabling, moving,
// sizing and deactivating the gallery's controls take no DC of a window
// outside that window's paint messages. A state change asks for a repaint;
// the paint draws.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "app/gallery_window.h"
#include "app/startup.h"
#include "main_window_fixture.h"
#include "support/message_pump.h"
#include "support/screen_dc_watch.h"
#include "support/synthetic_input.h"

namespace corvelle::test {
namespace {

BOOL CALLBACK AddIfVisible(HWND child, LPARAM found) {
  if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
  return TRUE;
}

std::vector<HWND> VisibleDescendants(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(window, &AddIfVisible, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

void MoveMouseTo(int x, int y) {
  INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
  SendInput(1, &move, sizeof move);
}

POINT CentreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::string Report(const std::vector<StrayDc>& strays) {
  std::string text;
  for (const StrayDc& stray : strays) text += "  a DC of a " + stray.windowClass + " while " + stray.during + "\n";
  return text;
}

class ScreenDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartProgram());
    gallery_ = OpenGallery(GalleryClose::KeepsProgram);
    ASSERT_NE(nullptr, gallery_);
    SetWindowPos(gallery_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(gallery_);
    PumpMessagesFor(200);
  }
  void TearDown() override {
    if (IsWindow(gallery_)) DestroyWindow(gallery_);
    PumpMessagesFor(50);
  }
  HWND gallery_ = nullptr;
};

TEST_F(ScreenDrawingTest, TheWatchSeesADcTakenOutsideAPaint) {
  ScreenDcWatch watch;
  ASSERT_TRUE(watch.Active());
  watch.Doing("taking it on purpose");
  HDC dc = GetDC(gallery_);
  ReleaseDC(gallery_, dc);
  ASSERT_EQ(1u, watch.Strays().size());
  EXPECT_EQ(gallery_, watch.Strays()[0].window);
  // A paint of the same window is where a DC belongs.
  RedrawWindow(gallery_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  watch.PumpFor(50);
  EXPECT_EQ(1u, watch.Strays().size()) << Report(watch.Strays());
  EXPECT_GT(watch.WindowDcCount(), 1);
}

// Hovers, focuses and keys every visible control of `window`, changes the
// values of its trackbars, progress bars, texts, disables and enables its
// direct children, then moves, sizes (and sizes back) and deactivates it.
void ExerciseEveryControl(ScreenDcWatch& watch, HWND window) {
  const std::vector<HWND> controls = VisibleDescendants(window);
  ASSERT_GT(controls.size(), 10u);
  RECT frame{};
  GetWindowRect(window, &frame);
  for (HWND control : controls) {
    if (!IsWindow(control)) continue;
    const std::string name = ClassOf(control);
    const POINT centre = CentreOf(control);
    watch.Doing("hovering a " + name);
    MoveMouseTo(centre.x, centre.y);
    watch.PumpFor(120);
    watch.Doing("focusing a " + name);
    SetFocus(control);
    watch.PumpFor(30);
    watch.Doing("pressing keys in a " + name);
    SendMessageA(control, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageA(control, WM_KEYUP, VK_RIGHT, 0);
    watch.PumpFor(30);
    watch.Doing("leaving a " + name);
    MoveMouseTo(frame.right + 40, frame.bottom + 40);
    watch.PumpFor(120);
  }
  SetFocus(window);

  watch.Doing("changing values");
  for (HWND control : controls) {
    const std::string name = ClassOf(control);
    if (name == TRACKBAR_CLASSA) SendMessageA(control, TBM_SETPOS, TRUE, 30);
    if (name == PROGRESS_CLASSA) SendMessageA(control, PBM_SETPOS, 40, 0);
    if (name == "Static" || name == "Button") {
      char text[64] = {};
      GetWindowTextA(control, text, sizeof text);
      SetWindowTextA(control, text);
    }
  }
  watch.PumpFor(100);
  watch.Doing("disabling and enabling");
  for (HWND control : controls) {
    if (!IsWindowEnabled(control) || GetParent(control) != window) continue;
    EnableWindow(control, FALSE);
    watch.PumpFor(10);
    EnableWindow(control, TRUE);
  }
  watch.PumpFor(100);

  watch.Doing("moving the window");
  SetWindowPos(window, nullptr, frame.left + 20, frame.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  watch.PumpFor(200);
  watch.Doing("sizing the window");
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left - 30, frame.bottom - frame.top - 20,
               SWP_NOMOVE | SWP_NOZORDER);
  watch.PumpFor(200);
  SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER);
  watch.PumpFor(200);
  watch.Doing("deactivating and activating the window");
  SendMessageA(window, WM_NCACTIVATE, FALSE, 0);
  SendMessageA(window, WM_ACTIVATE, WA_INACTIVE, 0);
  watch.PumpFor(50);
  SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
  SendMessageA(window, WM_ACTIVATE, WA_ACTIVE, 0);
  watch.PumpFor(100);
}

void ExpectDrawnOnlyInPaints(const ScreenDcWatch& watch) {
  EXPECT_GT(watch.WindowDcCount(), 0) << "the paints take DCs: the watch saw none";
  EXPECT_TRUE(watch.Strays().empty()) << watch.Strays().size() << " DCs outside a paint:\n" << Report(watch.Strays());
}

TEST_F(ScreenDrawingTest, GalleryControlsDrawOnlyInTheirOwnPaint) {
  ScreenDcWatch watch;
  ASSERT_TRUE(watch.Active());
  ExerciseEveryControl(watch, gallery_);
  ExpectDrawnOnlyInPaints(watch);
}

using MainWindowScreenDrawingTest = CouponPageTest;

// The coupon page holds the program's canvas widgets (navigation bar, logo and
// page panels), its edit boxes, buttons and labels.
TEST_F(MainWindowScreenDrawingTest, MainWindowControlsDrawOnlyInTheirOwnPaint) {
  SetWindowPos(Main(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(Main());
  PumpMessagesFor(100);
  ScreenDcWatch watch;
  ASSERT_TRUE(watch.Active());
  ExerciseEveryControl(watch, Main());
  ExpectDrawnOnlyInPaints(watch);
}

}  // namespace
}  // namespace corvelle::test
