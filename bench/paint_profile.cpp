// Where a full skinned repaint of the main window spends its time: the frame
// into the back buffer, then each visible control's own paint on 欢迎页 and on
// 进店发券, medians.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/gui_layer.h"
#include "app/startup.h"
#include "bench/bench_timing.h"
#include "bench/bench_window.h"
#include "skin/frame_painter.h"
#include "skin/skin_state.h"

namespace {

using namespace corvelle;
using bench::Pump;

struct Row {
  std::string name;
  double micros;
};

// Walks the child windows depth first in z-order, so a control comes just before its own children.
// A hidden child is skipped with all that is below it, which leaves out the controls of a page
// that is not showing.
void Collect(HWND window, int depth, std::vector<std::pair<HWND, int>>* out) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    out->push_back({child, depth});
    Collect(child, depth + 1, out);
  }
}

}  // namespace

int main() {
  HWND window = StartCorvelle();
  if (window == nullptr) return 1;
  Pump();
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  SkinnedWindow* record = SkinnedWindowOf(window);
  const double blit = bench::PlainBlitMicroseconds(window, 856, 645);
  const double frame = bench::MedianMicroseconds(30, [&](int) { PaintSkinWindow(record, nullptr, false); });
  const double frameScreen = bench::MedianMicroseconds(30, [&](int) {
    PaintSkinWindow(record, nullptr, true);
    ValidateRect(window, nullptr);
  });
  std::printf("blit %.1f us\nframe into surfaces %.1f us (%.1fx)\nframe to screen %.1f us (%.1fx)\n", blit, frame,
              frame / blit, frameScreen, frameScreen / blit);
  for (const int page : {0, 1}) {
    SetCurrentPage("选择夹1", page);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::printf(page == 0 ? "welcome page\n" : "coupon page\n");
    std::vector<std::pair<HWND, int>> children;
    Collect(window, 0, &children);
    double total = 0;
    for (const auto& [child, depth] : children) {
      char cls[64] = {}, text[64] = {};
      GetClassNameA(child, cls, sizeof cls);
      GetWindowTextA(child, text, sizeof text);
      RECT r{};
      GetWindowRect(child, &r);
      const double t = bench::MedianMicroseconds(15, [&](int) {
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_NOCHILDREN);
      });
      total += t;
      std::printf("%*s%-14s %4ldx%-4ld %9.1f us %6.1fx  %.20s\n", depth * 2, "", cls, r.right - r.left,
                  r.bottom - r.top, t, t / blit, text);
    }
    std::printf("sum of controls %.1f us (%.1fx)\n", total, total / blit);
  }
  DestroyWindow(window);
  Pump();
  return 0;
}
