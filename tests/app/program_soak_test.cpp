// A long run of the real program: hovering, page switching, making and copying
// the shop code with its confirmation. Whatever a cycle takes it must give back,
// or a day of use runs the process out of handles or memory.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "app/navigation.h"
#include "app/shop_code.h"
#include "app/startup_widgets.h"
#include "graphics/drawing_primitives.h"
#include "main_window_fixture.h"
#include "skin/message_box.h"
#include "skin/skin_state.h"
#include "support/gdi_object_probe.h"
#include "support/message_box_answerer.h"
#include "support/message_pump.h"
#include "support/process_figures.h"
#include "support/screen_pixels.h"
#include "widgets/navigation_bar.h"

namespace corvelle::test {
namespace {

const std::string kLink = CouponApplyPrefix() + "2206571234&activityId=9f3c2a";

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

struct Figures {
  std::size_t gdiObjects;
  int topLevel;
  int children;
  bool hook;
  int skinRecords;
  std::size_t surfaces;
};

class ProgramSoak : public MainWindowTest {
 protected:
  static Figures Take() {
    PumpMessagesFor(60);  // fades and pending paints finish
    return Figures{GdiObjectsInUse(),         ThreadWindowCount(),  DescendantWindowCount(Main()),
                   MessageBoxHookInstalled(), SkinnedWindowCount(), MemorySurfaceCount()};
  }

  // Mouse over every caption button of the main window, then away.
  static void HoverCaptionButtons() {
    const SkinnedWindow* record = SkinnedWindowOf(Main());
    ASSERT_NE(nullptr, record);
    ASSERT_GE(record->Caption().Count(), 3);
    for (const CaptionButton& button : record->Caption()) {
      const int x = static_cast<int>(button.rect.x + button.rect.width / 2);
      const int y = static_cast<int>(button.rect.y + button.rect.height / 2);
      SendMessageA(Main(), WM_MOUSEMOVE, 0, At(x, y));
      PumpMessagesFor(5);
    }
    SendMessageA(Main(), WM_MOUSEMOVE, 0, At(400, 300));
  }

  // Mouse over every navigation item, then off the bar.
  static void HoverNavigationItems() {
    NavigationBar* bar = MainNavigationBar();
    ASSERT_NE(nullptr, bar);
    HWND canvas = Control("导航画板");
    for (int item = 1; item <= bar->ItemCount(); ++item) {
      const RECT r = bar->GetItemRect(item);
      SendMessageA(canvas, WM_MOUSEMOVE, 0, At((r.left + r.right) / 2, (r.top + r.bottom) / 2));
      PumpMessagesFor(5);
    }
    SendMessageA(canvas, WM_MOUSELEAVE, 0, 0);
  }

  // Page by page: the items for home, coupon and help pages, the fourth page directly.
  static void SwitchPages() {
    NavigationBar* bar = MainNavigationBar();
    HWND canvas = Control("导航画板");
    for (int item : {2, 3, 1}) {
      const RECT r = bar->GetItemRect(item);
      const LPARAM centre = At((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      SendMessageA(canvas, WM_MOUSEMOVE, 0, centre);
      SendMessageA(canvas, WM_LBUTTONDOWN, MK_LBUTTON, centre);
      SendMessageA(canvas, WM_LBUTTONUP, 0, centre);
      PumpMessagesFor(5);
    }
    SetCurrentPage(kPagesTabName, 3);
    PumpMessagesFor(5);
    SendMessageA(canvas, WM_MOUSELEAVE, 0, 0);
    SetCurrentPage(kPagesTabName, 1);
  }

  static void MakeAndCopy() {
    WriteText(kMarketingCodeBox, kLink);
    Click("按钮3");
    MessageBoxAnswerer answer(IDOK);
    Click("按钮6");
    EXPECT_TRUE(answer.answered());
  }

  // The real cursor rests on every caption button and navigation item long
  // enough for their tooltips to show: what a tooltip makes when it first
  // shows stays for the program's life and belongs to the starting figures.
  static void RestOnEveryTool() {
    const SkinnedWindow* record = SkinnedWindowOf(Main());
    ASSERT_NE(nullptr, record);
    std::vector<POINT> spots;
    for (const CaptionButton& button : record->Caption()) {
      POINT p{static_cast<int>(button.rect.x + button.rect.width / 2),
              static_cast<int>(button.rect.y + button.rect.height / 2)};
      ClientToScreen(Main(), &p);
      spots.push_back(p);
    }
    NavigationBar* bar = MainNavigationBar();
    for (int item = 1; item <= bar->ItemCount(); ++item) {
      const RECT r = bar->GetItemRect(item);
      POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      ClientToScreen(Control("导航画板"), &p);
      spots.push_back(p);
    }
    for (const POINT& p : spots) {
      SetCursorPos(p.x, p.y);
      PumpMessagesFor(900);
    }
    RECT body;
    GetWindowRect(Main(), &body);
    SetCursorPos(body.left + 400, body.top + 300);
    PumpMessagesFor(300);
  }

  static void Cycle() {
    HoverCaptionButtons();
    HoverNavigationItems();
    SwitchPages();
    MakeAndCopy();
  }
};

TEST_F(ProgramSoak, EveryCycleGivesBackWhatItTakes) {
  // The suite runs a size that takes a minute or two; CORVELLE_FULL_SOAK=1 runs 10,000,
  // CORVELLE_SOAK_CYCLES=n any other number.
  const char* cycles = std::getenv("CORVELLE_SOAK_CYCLES");
  const int kCycles = cycles != nullptr && std::atoi(cycles) > 0
                          ? std::atoi(cycles)
                          : (std::getenv("CORVELLE_FULL_SOAK") != nullptr ? 10000 : 20);
  // Warm up: first paints, first message box, the image library's own objects.
  for (int i = 0; i < 3; ++i) Cycle();
  RestOnEveryTool();
  // The run log already scrolls, as after a morning's work: its scroll bar's
  // picture is made once the log outgrows the box, and stays.
  std::string earlier;
  for (int i = 0; i < 40; ++i) earlier += "Sun, 13-Dec-2026 9:0:0 GMT===>>>生成店铺代码完毕！\r\n";
  WriteText("编辑框6", earlier);
  const Figures start = Take();
  const SIZE_T privateStart = PrivateBytesOf(GetCurrentProcess());

  const DWORD began = GetTickCount();
  for (int i = 0; i < kCycles && !HasFatalFailure(); ++i) Cycle();
  const DWORD took = GetTickCount() - began;

  // The cycles did what they should: one log line each, the shop code made.
  EXPECT_EQ(BuildShopCode(kLink), ReadText(kShopCodeBox));
  const std::string log = ReadText("编辑框6");
  int lines = -40;
  for (auto at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(kCycles, lines);

  const Figures end = Take();
  const SIZE_T privateEnd = PrivateBytesOf(GetCurrentProcess());
  const double growth =
      privateStart ? (static_cast<double>(privateEnd) - static_cast<double>(privateStart)) * 100.0 / privateStart : 0;
  printf("%d program cycles: %lu ms (%lu ms each); private memory %lu KB -> %lu KB (%+.2f %%)\n", kCycles, took,
         took / kCycles, static_cast<unsigned long>(privateStart / 1024), static_cast<unsigned long>(privateEnd / 1024),
         growth);
  EXPECT_EQ(start.gdiObjects, end.gdiObjects) << "GDI objects in use";
  EXPECT_EQ(start.topLevel, end.topLevel) << "top-level windows";
  EXPECT_EQ(start.children, end.children) << "child windows of the main window";
  EXPECT_FALSE(end.hook);
  EXPECT_EQ(start.skinRecords, end.skinRecords) << "skin table entries";
  EXPECT_EQ(start.surfaces, end.surfaces) << "memory surfaces";
  EXPECT_GT(privateStart, 0u);
  EXPECT_LT(growth, 2.0);
}

}  // namespace
}  // namespace corvelle::test
