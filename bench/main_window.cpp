// The finished main window, started as the program starts it (every widget and
// control skin in place): a full skinned repaint of the window and all its
// controls, a page switch through the navigation bar until every control of
// the new page is painted, and one caption-button hover step, each against one
// plain full-window BitBlt measured in the same run (medians). Also one hover
// fade step of the navigation bar: a timer tick while an item fades in.
#include <windows.h>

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
  const int index = FindSkinRecord(window);
  SkinRecord* record = SkinRecordAt(index);
  NavigationBar* bar = MainNavigationBar();
  if (record == nullptr || bar == nullptr) {
    std::printf("main window not skinned\n");
    return 1;
  }

  const double blit = bench::PlainBlitMicroseconds(window, kWidth, kHeight);

  // The whole window and every control on the current page drawn anew.
  const double full = bench::MedianMicroseconds(40, [&](int) {
    record->needsFullRedraw = true;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });

  // 欢迎页 and 进店发券 in turn: the click, then every paint it causes.
  const double pageSwitch = bench::MedianMicroseconds(40, [&](int i) {
    bar->ClickItem(i % 2 == 0 ? 2 : 1);
    PaintNow(window);
  });

  // Hover fade of the maximise button (menu, minimise, maximise, close).
  const double hover = bench::MedianMicroseconds(
      400, [&](int i) { PaintCaptionButton(index, 3, nullptr, false, false, 30 * (i % 8 + 1)); });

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
  std::printf("full skinned repaint with controls median %9.1f us  ratio %.2f\n", full, full / blit);
  std::printf("page switch through the bar        median %9.1f us  ratio %.2f  (%.2f full repaints)\n", pageSwitch,
              pageSwitch / blit, pageSwitch / full);
  std::printf("caption-button hover step          median %9.1f us  ratio %.2f\n", hover, hover / blit);
  std::printf("navigation hover fade step         median %9.1f us  ratio %.2f\n", navHover, navHover / blit);
  bench::PrintGoal("full skinned repaint with controls", full / blit, "x", 40);
  bench::PrintGoal("page switch (in full repaints)", pageSwitch / full, "", 3);
  bench::PrintGoal("caption hover step", hover / blit, "x", 2);
  bench::PrintGoal("navigation hover step", navHover / blit, "x", 2);
  DestroyWindow(window);
  Pump();
  return 0;
}
