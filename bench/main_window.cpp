// The finished main window, started as the program starts it (every widget and
// control skin in place): a full skinned repaint of the window and all its
// controls (on 欢迎页 and on 进店发券), a page switch through the navigation bar
// until every control of the new page is painted (against a full repaint of
// the page it shows), and one caption-button hover step, each against one
// plain full-window BitBlt measured in the same run (medians). Also one hover
// fade step of the navigation bar: a timer tick while an item fades in.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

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

// Paints everything that is waiting to be painted, children included.
void PaintNow(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

}  // namespace

int main() {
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
    return bench::MedianMicroseconds(40, [&](int) {
      record->needsFullRedraw = true;
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });
  };
  const double full = fullRepaint();
  bar->ClickItem(2);
  PaintNow(window);
  const double fullCoupon = fullRepaint();
  bar->ClickItem(1);
  PaintNow(window);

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
