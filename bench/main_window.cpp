// The finished main window, started as the program starts it (every widget and
// control skin in place): a full skinned repaint of the window and all its
// controls (on 欢迎页 and on 进店发券), a page switch through the navigation bar
// until every control of the new page is painted (against a full repaint of
// the page it shows), and one caption-button hover step, each against one
// plain full-window BitBlt measured in the same run (medians). Also one hover
// fade step of the navigation bar: a timer tick while an item fades in.
//
// First the same window is built by the same GUI layer without the skin (the
// system's look): its full repaints on both pages and one size step are the
// yardstick of the skinned window's own. Beside each wall-clock figure the
// thread's CPU time per step is printed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/gui_layer.h"
#include "app/layout.h"
#include "app/startup.h"
#include "app/startup_widgets.h"
#include "bench/bench_timing.h"
#include "bench/bench_window.h"
#include "skin/frame_painter.h"
#include "skin/skin_state.h"
#include "widgets/navigation_bar.h"

namespace {

using namespace corvelle;
using bench::Pump;

constexpr int kWidth = 856;
constexpr int kHeight = 645;

constexpr char kPages[] = "选择夹1";
constexpr int kWelcomePage = 0;
constexpr int kCouponPage = 1;
constexpr int kSizeStep = 8;

// Paints everything that is waiting to be painted, children included.
void PaintNow(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

// One size step of the whole window, every other step back: the window and
// every control it shows painted at the new size.
bench::StepCost SizeSteps(HWND window, int runs) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const bench::StepCost cost = bench::MeasureSteps(runs, [&](int i) {
    const int grow = i % 2 == 0 ? kSizeStep : 0;
    SetWindowPos(window, nullptr, 0, 0, width + grow, height + grow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PaintNow(window);
  });
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PaintNow(window);
  return cost;
}

struct Twin {
  bench::StepCost welcome;
  bench::StepCost coupon;
  bench::StepCost size;
};

// The main window's layout built without the skin, measured, and gone again.
Twin MeasureUnskinnedTwin() {
  Twin twin;
  HWND window = LoadMainWindow(MainWindowLayout(), GuiHandlers{});
  if (window == nullptr) return twin;
  Pump();
  auto fullRepaint = [&] {
    return bench::MeasureSteps(40, [&](int) {
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });
  };
  SetCurrentPage(kPages, kWelcomePage);
  PaintNow(window);
  twin.welcome = fullRepaint();
  twin.size = SizeSteps(window, 40);
  SetCurrentPage(kPages, kCouponPage);
  PaintNow(window);
  twin.coupon = fullRepaint();
  DestroyWindow(window);
  // The layer ends its message loop when its window goes; no loop runs here.
  MSG quit;
  while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  Pump();
  return twin;
}

void PrintCost(const char* name, const bench::StepCost& cost, double blit) {
  std::printf("%-34s median %9.1f us  ratio %7.2f  cpu %9.1f us/step\n", name, cost.wallMicroseconds,
              cost.wallMicroseconds / blit, cost.cpuMicroseconds);
}

}  // namespace

int main() {
  const Twin twin = MeasureUnskinnedTwin();
  HWND window = StartCorvelle();
  if (window == nullptr) {
    std::printf("no main window\n");
    return 1;
  }
  Pump();
  PaintNow(window);
  SkinRecord* record = SkinRecordOf(window);
  NavigationBar* bar = MainNavigationBar();
  if (record == nullptr || bar == nullptr) {
    std::printf("main window not skinned\n");
    return 1;
  }

  const double blit = bench::PlainBlitMicroseconds(window, kWidth, kHeight);

  // The whole window and every control on the current page drawn anew.
  auto fullRepaint = [&] {
    return bench::MeasureSteps(40, [&](int) {
      record->needsFullRedraw = true;
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });
  };
  const bench::StepCost fullCost = fullRepaint();
  const bench::StepCost sizeCost = SizeSteps(window, 40);
  bar->ClickItem(2);
  PaintNow(window);
  const bench::StepCost fullCouponCost = fullRepaint();
  bar->ClickItem(1);
  PaintNow(window);
  const double full = fullCost.wallMicroseconds;
  const double fullCoupon = fullCouponCost.wallMicroseconds;

  // 进店发券 and 欢迎页 in turn: the click, then every paint it causes.
  std::vector<double> toCoupon;
  std::vector<double> toWelcome;
  for (int i = 0; i < 80; ++i) {
    const double start = bench::NowMicroseconds();
    bar->ClickItem(i % 2 == 0 ? 2 : 1);
    PaintNow(window);
    (i % 2 == 0 ? toCoupon : toWelcome).push_back(bench::NowMicroseconds() - start);
  }
  std::vector<double> both = toCoupon;
  both.insert(both.end(), toWelcome.begin(), toWelcome.end());
  const double pageSwitch = bench::Median(both);
  const double switchToCoupon = bench::Median(toCoupon);
  const double switchToWelcome = bench::Median(toWelcome);

  // Hover fade of the maximise button (menu, minimise, maximise, close).
  const double hover = bench::MedianMicroseconds(
      400, [&](int i) { PaintCaptionButton(record, 3, nullptr, false, false, 30 * (i % 8 + 1)); });

  // Fade-in steps of item 3 (使用帮助): the mouse comes from the gap, whose fade-out has ended.
  HWND canvas = bar->GetWindow();
  const WPARAM timer = reinterpret_cast<WPARAM>(canvas);
  std::vector<double> steps;
  for (int round = 0; round < 40; ++round) {
    SendMessageA(canvas, WM_MOUSEMOVE, 0, MAKELPARAM(177, 40));
    for (int i = 0; i < 8; ++i) SendMessageA(canvas, WM_TIMER, timer, 0);
    SendMessageA(canvas, WM_MOUSEMOVE, 0, MAKELPARAM(220, 40));
    for (int i = 0; i < 8; ++i) {
      const double start = bench::NowMicroseconds();
      SendMessageA(canvas, WM_TIMER, timer, 0);
      GdiFlush();
      steps.push_back(bench::NowMicroseconds() - start);
    }
  }
  SendMessageA(canvas, WM_MOUSELEAVE, 0, 0);
  for (int i = 0; i < 8; ++i) SendMessageA(canvas, WM_TIMER, timer, 0);
  const double navHover = bench::Median(steps);

  std::printf("main window bench, %dx%d, every widget and control skin in place\n", kWidth, kHeight);
  std::printf("plain full-window BitBlt           median %9.1f us  ratio 1.00\n", blit);
  std::printf("full skinned repaint with controls median %9.1f us  ratio %.2f  (welcome page)\n", full, full / blit);
  std::printf("  (the same on the coupon page       median %9.1f us  ratio %.2f)\n", fullCoupon, fullCoupon / blit);
  std::printf(
      "page switch through the bar        median %9.1f us  ratio %.2f  (%.2f full repaints of the welcome page)\n",
      pageSwitch, pageSwitch / blit, pageSwitch / full);
  std::printf("  (to the coupon page                median %9.1f us  %.2f full repaints of that page)\n",
              switchToCoupon, switchToCoupon / fullCoupon);
  std::printf("  (to the welcome page               median %9.1f us  %.2f full repaints of that page)\n",
              switchToWelcome, switchToWelcome / full);
  std::printf("caption-button hover step          median %9.1f us  ratio %.2f\n", hover, hover / blit);
  std::printf("navigation hover fade step         median %9.1f us  ratio %.2f\n", navHover, navHover / blit);
  PrintCost("unskinned twin, full repaint welcome", twin.welcome, blit);
  PrintCost("unskinned twin, full repaint coupon", twin.coupon, blit);
  PrintCost("unskinned twin, one size step", twin.size, blit);
  PrintCost("skinned, full repaint welcome", fullCost, blit);
  PrintCost("skinned, full repaint coupon", fullCouponCost, blit);
  PrintCost("skinned, one size step", sizeCost, blit);
  auto against = [](const bench::StepCost& skinned, const bench::StepCost& plain) {
    return plain.wallMicroseconds > 0 ? skinned.wallMicroseconds / plain.wallMicroseconds : 0.0;
  };
  bench::PrintGoal("full repaint vs unskinned, welcome page", against(fullCost, twin.welcome), "x", 1.5);
  bench::PrintGoal("full repaint vs unskinned, coupon page", against(fullCouponCost, twin.coupon), "x", 1.5);
  bench::PrintGoal("resize step vs unskinned (whole window)", against(sizeCost, twin.size), "x", 1.5);
  bench::PrintGoal("full skinned repaint with controls", full / blit, "x", 40);
  // Each switch against a full repaint of the page it shows: the pages differ in cost.
  bench::PrintGoal("page switch (in full repaints)", std::max(switchToCoupon / fullCoupon, switchToWelcome / full), "",
                   3);
  bench::PrintGoal("caption hover step", hover / blit, "x", 2);
  bench::PrintGoal("navigation hover step", navHover / blit, "x", 2);
  DestroyWindow(window);
  Pump();
  return 0;
}
