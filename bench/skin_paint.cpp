// Cost of drawing the skinned main window: one full repaint with the copy to
// the screen (also right after a resize step, when the window needs new
// surfaces and a new region), and one caption-button hover step, each against
// one plain full-window BitBlt measured in the same run (medians).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/startup.h"
#include "bench/bench_timing.h"
#include "bench/bench_window.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "skin/frame_painter.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"

namespace {

using namespace corvelle;

constexpr int kWidth = 856;
constexpr int kHeight = 645;

using bench::MedianMicroseconds;
using bench::NowMicroseconds;
using bench::Pump;

// One step of dragging the window's edge: the window is a few pixels larger
// or smaller each time, laid out again as the window procedure does, then
// repainted to the screen (only the repaint is timed). Ends at the old size.
double ResizeStepMicroseconds(HWND window, SkinnedWindow* record, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const int grow = (i % 2 == 0) ? 3 : 0;
    SetWindowPos(window, nullptr, 0, 0, kWidth + grow, kHeight + grow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutCaptionButtons(record);
    LayoutStatusBar(record);
    Pump();
    const double start = NowMicroseconds();
    PaintSkinWindow(record, nullptr, true);
    GdiFlush();
    times.push_back(NowMicroseconds() - start);
  }
  Pump();
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  SkinStartup();
  HWND window = bench::CreatePlainMainWindow("CorvellePaintBench");
  if (window == nullptr) {
    std::printf("no window\n");
    return 1;
  }
  // The main window's skin as the program sets it up.
  SkinMainWindow(
      window, {StatusItem{-1, "欢迎使用本软件", {}, 0}, StatusItem{-1, "技术支持", {}, 0}, StatusItem{0, "", {}, 0}});
  SetMainWindowLook(window);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  Pump();

  SkinnedWindow* record = SkinnedWindowOf(window);
  if (record == nullptr) {
    std::printf("window not skinned\n");
    return 1;
  }
  PaintSkinWindow(record, nullptr, true);

  // Baseline: one plain full-window copy from a memory surface.
  const double blit = bench::PlainBlitMicroseconds(window, kWidth, kHeight);

  const double full = MedianMicroseconds(100, [&](int) { PaintSkinWindow(record, nullptr, true); });
  const double surfacesOnly = MedianMicroseconds(50, [&](int) { PaintSkinWindow(record, nullptr, false); });
  const double resized = ResizeStepMicroseconds(window, record, 40);

  // Hover fade of the maximise button (2nd of menu, minimise, maximise, close), steps 1..8.
  const int button = 3;
  const HDC backBefore = record->BackBuffer().Dc();
  const HDC titleBefore = record->Title().Ground().Dc();
  const double hover = MedianMicroseconds(
      400, [&](int i) { PaintCaptionButton(record, button, nullptr, false, false, 30 * (i % 8 + 1)); });
  const bool surfacesKept = record->BackBuffer().Dc() == backBefore && record->Title().Ground().Dc() == titleBefore;

  // What one hover step touches.
  PaintCaptionButton(record, button, nullptr, false, false, 0);
  const auto before = bench::Snapshot(record->BackBuffer().Dc(), kWidth, kHeight);
  PaintCaptionButton(record, button, nullptr, false, false, 240);
  const auto after = bench::Snapshot(record->BackBuffer().Dc(), kWidth, kHeight);
  const bench::ChangedArea area = bench::Changed(before, after, kWidth, kHeight);
  const int changed = area.count, left = area.left, top = area.top, right = area.right, bottom = area.bottom;

  std::printf("skin paint bench, %dx%d main-window record (menu, minimise, maximise, close; status bar)\n", kWidth,
              kHeight);
  std::printf("plain full-window BitBlt        median %9.1f us  ratio 1.00\n", blit);
  std::printf("PaintSkinWindow to screen       median %9.1f us  ratio %.2f\n", full, full / blit);
  std::printf("  (into the surfaces only         median %9.1f us  ratio %.2f)\n", surfacesOnly, surfacesOnly / blit);
  std::printf("  (after a resize step            median %9.1f us  ratio %.2f)\n", resized, resized / blit);
  std::printf("PaintCaptionButton hover step   median %9.1f us  ratio %.2f\n", hover, hover / blit);
  bench::PrintGoal("repaint after a resize step (frame)", resized / blit, "x", 100);
  std::printf("hover step vs full repaint      ratio %.3f\n", hover / full);
  std::printf(
      "hover step changed %d of %d back-buffer pixels, all in x %d..%d, y %d..%d "
      "(button rect x %.0f, w %.0f); surfaces re-created: %s\n",
      changed, kWidth * kHeight, left, right, top, bottom, record->Caption().At(button)->rect.x,
      record->Caption().At(button)->rect.width, surfacesKept ? "no" : "yes");
  DestroyWindow(window);
  return 0;
}
