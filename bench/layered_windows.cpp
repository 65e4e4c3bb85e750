// Cost of the layered-window work: a skinned message box from the call to its
// first full paint, one fade-in step, one shadow update after a move of its
// owner, one close-animation step; each against one plain full-window BitBlt
// of the main window measured in the same run (medians).
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "app/startup.h"
#include "bench/bench_timing.h"
#include "bench/bench_window.h"
#include "controls/control_skins.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "skin/close_animation.h"
#include "skin/message_box.h"
#include "skin/shadow_window.h"
#include "skin/skin_state.h"

namespace {

using namespace corvelle;
using bench::NowMicroseconds;
using bench::Pump;

constexpr int kWidth = 856;
constexpr int kHeight = 645;

double MedianMicroseconds(int runs, const std::function<void(int)>& step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = NowMicroseconds();
    step(i);
    GdiFlush();
    times.push_back(NowMicroseconds() - start);
  }
  return bench::Median(times);
}

HWND CreateTopWindow(const char* className, int x, int y, int width, int height) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  RegisterClassExA(&wc);
  return CreateWindowExA(0, className, "淘宝天猫店铺优惠券发放工具", WS_POPUP, x, y, width, height, nullptr, nullptr,
                         wc.hInstance, nullptr);
}

// Time from the box call to the end of the box's first paint: the dialog's
// own message filter dispatches that paint itself and notes the time.
struct BoxTiming {
  double start = 0;
  double painted = 0;
  HHOOK filter = nullptr;
};
BoxTiming g_box;

bool IsDialog(HWND hwnd) {
  char name[16] = {};
  return hwnd != nullptr && GetClassNameA(hwnd, name, sizeof name) > 0 && lstrcmpA(name, "#32770") == 0;
}

LRESULT CALLBACK BoxFilter(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && msg != nullptr && msg->message == WM_PAINT && g_box.painted == 0 &&
      IsDialog(msg->hwnd) && SkinnedWindowOf(msg->hwnd) != nullptr) {
    DispatchMessageA(msg);
    g_box.painted = NowMicroseconds();
    PostMessageA(msg->hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

double MessageBoxToFirstPaint(HWND owner, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    g_box = BoxTiming{};
    g_box.filter = SetWindowsHookExA(WH_MSGFILTER, BoxFilter, nullptr, GetCurrentThreadId());
    g_box.start = NowMicroseconds();
    ShowSkinnedMessageBox(owner, "复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！", MB_OK, nullptr);
    UnhookWindowsHookEx(g_box.filter);
    if (g_box.painted > 0) times.push_back(g_box.painted - g_box.start);
    Pump();
  }
  return bench::Median(times);
}

}  // namespace

int main() {
  SkinStartup();
  RegisterControlSkins();
  HWND window = CreateTopWindow("CorvelleLayeredBench", 20, 20, kWidth, kHeight);
  if (window == nullptr) {
    std::printf("no window\n");
    return 1;
  }
  SkinMainWindow(
      window, {StatusItem{-1, "欢迎使用本软件", {}, 0}, StatusItem{-1, "技术支持", {}, 0}, StatusItem{0, "", {}, 0}});
  SetMainWindowLook(window);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  Pump();

  MemorySurface source(kWidth, kHeight);
  const double blit = MedianMicroseconds(400, [&](int) {
    WindowDcScope dc(window);
    BitBlt(dc.Dc(), 0, 0, kWidth, kHeight, source.Dc(), 0, 0, SRCCOPY);
  });

  // Message box: the call until its first full paint.
  const double box = MessageBoxToFirstPaint(window, 15);

  // One fade-in step, on a box-sized layered window with the box's colour key.
  HWND faded = CreateTopWindow("CorvelleFadeBench", 300, 300, 360, 130);
  SetWindowLongPtrA(faded, GWL_EXSTYLE, GetWindowLongPtrA(faded, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(faded, RGB(255, 0, 255), 0, LWA_COLORKEY | LWA_ALPHA);
  ShowWindow(faded, SW_SHOWNOACTIVATE);
  Pump();
  const double fade = MedianMicroseconds(200, [&](int i) {
    SetLayeredWindowAttributes(faded, RGB(255, 0, 255), static_cast<BYTE>(24 * (i % 10 + 1)), LWA_COLORKEY | LWA_ALPHA);
  });
  DestroyWindow(faded);

  // Shadow: the update after a move of its owner (a move only: no new
  // picture), and for comparison one render of the picture.
  ShadowOptions shadowOptions;
  shadowOptions.size = 15;
  SetWindowShadow(window, shadowOptions);
  Pump();
  const std::size_t rendersBefore = ShadowRenderCount();
  const double shadowMove = MedianMicroseconds(200, [&](int i) {
    MoveShadow(window, false, IntBox{20 + (i % 2), 20, kWidth, kHeight});
  });
  const std::size_t rendersOnMove = ShadowRenderCount() - rendersBefore;
  const double ownerMove = MedianMicroseconds(100, [&](int i) {
    SetWindowPos(window, nullptr, 20 + (i % 2) * 3, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
  const SkinnedWindow* record = SkinnedWindowOf(window);
  const HWND shadow = record != nullptr ? record->Shadow().Window() : nullptr;
  const double shadowRender = MedianMicroseconds(20, [&](int) { PaintShadow(shadow); });
  if (shadow != nullptr) DestroyWindow(shadow);

  // One close-animation step (kind 4) of a main-window-sized window, without the sleep.
  HWND closing = CreateTopWindow("CorvelleCloseBench", 40, 40, kWidth, kHeight);
  ShowWindow(closing, SW_SHOWNOACTIVATE);
  UpdateWindow(closing);
  Pump();
  double step = 0;
  {
    CloseAnimation animation(closing, kCloseFoldHorizontal);
    step = MedianMicroseconds(60, [&](int i) { animation.ShowFrame(i % kCloseAnimationSteps + 1); });
  }
  DestroyWindow(closing);

  std::printf("layered windows bench, main window %dx%d\n", kWidth, kHeight);
  std::printf("plain full-window BitBlt               median %10.1f us  ratio 1.00\n", blit);
  std::printf("message box, call to first full paint  median %10.1f us  ratio %.2f\n", box, box / blit);
  std::printf("fade-in step (SetLayeredWindowAttributes) median %7.1f us  ratio %.2f\n", fade, fade / blit);
  std::printf("shadow update after a move             median %10.1f us  ratio %.2f  (pictures rendered: %zu)\n",
              shadowMove, shadowMove / blit, rendersOnMove);
  std::printf("  (owner move with its shadow following median %9.1f us  ratio %.2f)\n", ownerMove, ownerMove / blit);
  std::printf("  (one shadow picture render           median %10.1f us  ratio %.2f)\n", shadowRender,
              shadowRender / blit);
  std::printf("close animation step, kind 4           median %10.1f us  ratio %.2f\n", step, step / blit);
  DestroyWindow(window);
  return 0;
}
