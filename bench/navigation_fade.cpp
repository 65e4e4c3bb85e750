// Cost of one hover fade step of the navigation bar on the skinned main
// window (a timer tick while an item fades in: its rectangle restored from
// the background, redrawn and copied to the screen), against one plain
// full-window BitBlt measured in the same run (medians).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/startup.h"
#include "bench/bench_timing.h"
#include "bench/bench_window.h"
#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "skin/skin_state.h"
#include "widgets/navigation_bar.h"

namespace {

using namespace corvelle;

constexpr int kWidth = 856;
constexpr int kHeight = 645;
constexpr int kBarWidth = 452;
constexpr int kBarHeight = 85;

using bench::MedianMicroseconds;
using bench::NowMicroseconds;
using bench::Pump;

// Packs client coordinates the way mouse messages carry them, x in the low word and y in the high
// word: At(87, 40) gives 0x00280057.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace

int main() {
  SkinStartup();
  HWND window = bench::CreatePlainWindow("CorvelleNavBench", "淘宝天猫店铺优惠券发放工具",
                                         WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, 20, 20, kWidth,
                                         kHeight, nullptr);
  if (window == nullptr) {
    std::printf("no window\n");
    return 1;
  }
  SkinMainWindow(window, {StatusItem{-1, "欢迎使用本软件", {}, 0}, StatusItem{-1, "技术支持", {}, 0}});
  SetMainWindowLook(window);
  // The bar draws on this child window, so the mouse positions sent further down count from its
  // corner: x 130 on the canvas is x 164 in the main window.
  HWND canvas = bench::CreatePlainWindow("CorvelleNavBenchCanvas", "", WS_CHILD | WS_VISIBLE, 34, 24, kBarWidth,
                                         kBarHeight, window);

  NavigationBar bar;
  NavAttachOptions options;
  options.textColour = 0xFFFFFF;
  options.singleSelection = 1;
  if (bar.Attach(canvas, 85, 85, options) == 0) {
    std::printf("bar not attached\n");
    return 1;
  }
  const ByteView icons[] = {assets::NavIconFeed(), assets::NavIconUser(), assets::NavIconInfo(), assets::NavIconExit()};
  const char* titles[] = {"欢迎页", "进店发券", "使用帮助", "退出系统"};
  for (int i = 0; i < 4; ++i) {
    NavItemOptions item;
    item.image.assign(icons[i].data, icons[i].data + icons[i].size);
    item.title = titles[i];
    item.select = 1;
    bar.AddItem(item);
  }
  ShowWindow(window, SW_SHOWNOACTIVATE);
  // Paints everything once before any timing, so that the cost of a first paint stays out of the
  // figures. RDW_UPDATENOW has the painting done before the call returns.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  MemorySurface source(kWidth, kHeight);
  const double blit = MedianMicroseconds(400, [&](int) {
    WindowDcScope dc(window);
    BitBlt(dc.Dc(), 0, 0, kWidth, kHeight, source.Dc(), 0, 0, SRCCOPY);
  });

  // Fade-in steps of item 2 only: the mouse comes from the gap, whose fade-out has ended.
  const WPARAM timer = reinterpret_cast<WPARAM>(canvas);
  // Each of the 40 rounds adds eight timed ticks, so the median is taken over 320 steps.
  std::vector<double> steps;
  for (int round = 0; round < 40; ++round) {
    SendMessageA(canvas, WM_MOUSEMOVE, 0, At(87, 40));
    // These untimed ticks play out the fade-out that leaving the item started; without them its
    // redraws would mix with the fade-in timed next.
    for (int i = 0; i < 8; ++i) SendMessageA(canvas, WM_TIMER, timer, 0);
    SendMessageA(canvas, WM_MOUSEMOVE, 0, At(130, 40));
    for (int i = 0; i < 8; ++i) {
      const double start = NowMicroseconds();
      // The canvas belongs to this thread, so SendMessageA calls its window procedure directly and
      // the tick is handled between the two clock readings, without waiting for a real timer.
      SendMessageA(canvas, WM_TIMER, timer, 0);
      // GDI may hold drawing calls back in a batch. Flushing before the clock is read charges them
      // to this step and not to a later one.
      GdiFlush();
      steps.push_back(NowMicroseconds() - start);
    }
  }
  const double step = bench::Median(steps);

  // The same redraw without any highlight, and with the full one.
  const double plainItem = MedianMicroseconds(80, [&](int) { bar.DrawItem(2, nullptr, false, false, 0); });
  const double litItem = MedianMicroseconds(80, [&](int) { bar.DrawItem(2, nullptr, true, false, 160); });

  // A full repaint of the bar, for scale.
  const double full = MedianMicroseconds(40, [&](int) {
    // UpdateWindow sends WM_PAINT at once when part of the canvas is invalid, so the repaint falls
    // inside the timed body and not in a later message loop.
    bar.Invalidate();
    UpdateWindow(canvas);
  });

  // What one step touches in the bar's back buffer.
  SendMessageA(canvas, WM_MOUSEMOVE, 0, At(87, 40));
  for (int i = 0; i < 8; ++i) SendMessageA(canvas, WM_TIMER, timer, 0);
  SendMessageA(canvas, WM_MOUSEMOVE, 0, At(130, 40));
  // Taken after the mouse move, so anything the move itself draws is in both pictures and the
  // difference comes from the single tick between them.
  const auto before = bench::Snapshot(bar.GetBackBuffer(), kBarWidth, kBarHeight);
  SendMessageA(canvas, WM_TIMER, timer, 0);
  const auto after = bench::Snapshot(bar.GetBackBuffer(), kBarWidth, kBarHeight);
  // A step that stays inside item 2 gives bounds within x 90..174 and at most 85 * 85 = 7225
  // changed pixels, out of 452 * 85 = 38420 in the bar.
  const bench::ChangedArea area = bench::Changed(before, after, kBarWidth, kBarHeight);
  const int changed = area.count, left = area.left, top = area.top, right = area.right, bottom = area.bottom;

  std::printf("navigation fade bench, %dx%d skinned main window, bar %dx%d with four 85x85 items\n", kWidth, kHeight,
              kBarWidth, kBarHeight);
  std::printf("plain full-window BitBlt          median %9.1f us  ratio 1.00\n", blit);
  std::printf("navigation hover fade step        median %9.1f us  ratio %.2f\n", step, step / blit);
  std::printf("  (item redrawn plain               median %9.1f us  ratio %.2f)\n", plainItem, plainItem / blit);
  std::printf("  (item redrawn at full highlight  median %9.1f us  ratio %.2f)\n", litItem, litItem / blit);
  std::printf("  (full repaint of the bar          median %9.1f us  ratio %.2f)\n", full, full / blit);
  std::printf("fade step changed %d back-buffer pixels, all in x %d..%d, y %d..%d (item 2: x 90..174)\n", changed, left,
              right, top, bottom);
  // Detached while the canvas still exists: destroying the main window destroys its child windows
  // too.
  bar.Detach();
  DestroyWindow(window);
  return 0;
}
