// A close without an animation: WM_CLOSE on a skinned 856 x 645 window reaches
// the window's own procedure at once (no frame played, nothing slept), against
// the fold, which sleeps through its ten frames. Times from the send to the
// procedure seeing the close, slowest of the runs.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "bench/bench_timing.h"
#include "bench/bench_window.h"
#include "skin/close_animation.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"

namespace {

using namespace corvelle;

double g_closeSeenAt = 0;

LRESULT CALLBACK ClosingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) g_closeSeenAt = bench::NowMicroseconds();
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Milliseconds from WM_CLOSE to the procedure seeing it, for a fresh window.
double CloseMilliseconds(int kind) {
  HWND window = CreateWindowExA(0, "CorvelleClosingBenchWindow", "关闭动画", WS_POPUP, 40, 30, 856, 645, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr) return -1;
  SkinWindowOptions options;
  options.bodyColour = 0x00E080;
  SkinWindow(window, options);
  SetCloseAnimation(window, kind);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  bench::Pump();
  g_closeSeenAt = 0;
  const double start = bench::NowMicroseconds();
  SendMessageA(window, WM_CLOSE, 0, 0);
  const double took = g_closeSeenAt > 0 ? (g_closeSeenAt - start) / 1000.0 : -1;
  if (IsWindow(window)) DestroyWindow(window);
  bench::Pump();
  return took;
}

}  // namespace

int main() {
  SkinStartup();
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ClosingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "CorvelleClosingBenchWindow";
  RegisterClassExA(&wc);

  double none = 0;
  for (int run = 0; run < 10; ++run) {
    const double took = CloseMilliseconds(kCloseNone);
    if (took < 0) {
      std::printf("the close never reached the window\n");
      return 1;
    }
    none = std::max(none, took);
  }
  const double fold = CloseMilliseconds(kCloseFoldHorizontal);
  std::printf("close animation bench, skinned 856x645 window, WM_CLOSE to the window procedure\n");
  std::printf("no animation (slowest of 10) %8.2f ms\n", none);
  std::printf("fold, for scale              %8.2f ms\n", fold);
  bench::PrintGoal("close without an animation", none, "ms", 60);
  return 0;
}
