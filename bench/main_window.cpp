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
// thread's CPU time per step is printed, and for one full repaint and one size
// step of each window the calls the program makes into the window system
// (user32 and gdi32; the image library and the common controls apart).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/gui_layer.h"
#include "app/layout.h"
#include "app/startup.h"
#include "app/startup_widgets.h"
#include "bench/bench_timing.h"
#include "bench/bench_window.h"
#include "bench/window_calls.h"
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

// The window-system calls of one size step (the window grows by a step and is
// painted), after which the window gets its size back.
bench::WindowCalls SizeStepCalls(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const bench::WindowCalls calls = bench::CountCallsOf([&] {
    SetWindowPos(window, nullptr, 0, 0, width + kSizeStep, height + kSizeStep,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PaintNow(window);
  });
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PaintNow(window);
  return calls;
}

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
  bench::WindowCalls welcomeCalls;
  bench::WindowCalls couponCalls;
  bench::WindowCalls sizeCalls;
};

// The main window's layout built without the skin, measured, and gone again.
Twin MeasureUnskinnedTwin() {
  Twin twin;
  HWND window = LoadMainWindow(MainWindowLayout(), GuiHandlers{});
  if (window == nullptr) return twin;
  Pump();
  auto repaint = [&] {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  };
  auto fullRepaint = [&] { return bench::MeasureSteps(40, [&](int) { repaint(); }); };
  SetCurrentPage(kPages, kWelcomePage);
  PaintNow(window);
  twin.welcome = fullRepaint();
  twin.welcomeCalls = bench::CountCallsOf(repaint);
  twin.size = SizeSteps(window, 40);
  twin.sizeCalls = SizeStepCalls(window);
  SetCurrentPage(kPages, kCouponPage);
  PaintNow(window);
  twin.coupon = fullRepaint();
  twin.couponCalls = bench::CountCallsOf(repaint);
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

// "N (user32 U, gdi32 G; gdiplus P, comctl32 C)": N counts user32 and gdi32.
std::string CallSummary(const bench::WindowCalls& calls) {
  auto of = [&calls](bench::CallDll dll) { return static_cast<unsigned long long>(calls.Of(dll)); };
  char text[160];
  std::snprintf(text, sizeof text, "%llu (user32 %llu, gdi32 %llu; gdiplus %llu, comctl32 %llu)",
                static_cast<unsigned long long>(calls.WindowSystem()), of(bench::CallDll::kUser32),
                of(bench::CallDll::kGdi32), of(bench::CallDll::kGdiplus), of(bench::CallDll::kComctl32));
  return text;
}

void PrintCalls(const char* what, const bench::WindowCalls& plain, const bench::WindowCalls& skinned) {
  std::printf("window-system calls per %s: unskinned %s, skinned %s\n", what, CallSummary(plain).c_str(),
              CallSummary(skinned).c_str());
}

void PrintTopCalls(const char* what, const bench::WindowCalls& calls) {
  std::printf("  skinned top 10, %s:\n", what);
  for (const bench::FunctionCalls& function : calls.Top(10)) {
    std::printf("    %-26s %-8s %6llu\n", function.function.c_str(), bench::CallDllName(function.dll),
                static_cast<unsigned long long>(function.calls));
  }
}

void PrintCoverage() {
  const bench::ImportCoverage coverage = bench::CountedImports();
  std::printf("window-system calls counted for");
  const char* separator = "";
  for (int dll = 0; dll < bench::kCallDllCount; ++dll) {
    std::printf("%s %d of %d %s imports", separator, coverage.counted[dll], coverage.imported[dll],
                bench::CallDllName(static_cast<bench::CallDll>(dll)));
    separator = ",";
  }
  std::printf("\n");
  for (const std::string& import : coverage.uncounted) std::printf("  not counted: %s\n", import.c_str());
}

}  // namespace

int main() {
  const std::string counterFault = bench::CheckCallCounter();
  if (!counterFault.empty()) {
    std::printf("the window-call counter does not count right: %s\n", counterFault.c_str());
    return 1;
  }
  const Twin twin = MeasureUnskinnedTwin();
  HWND window = StartCorvelle();
  if (window == nullptr) {
    std::printf("no main window\n");
    return 1;
  }
  Pump();
  PaintNow(window);
  SkinnedWindow* record = SkinnedWindowOf(window);
  NavigationBar* bar = MainNavigationBar();
  if (record == nullptr || bar == nullptr) {
    std::printf("main window not skinned\n");
    return 1;
  }

  const double blit = bench::PlainBlitMicroseconds(window, kWidth, kHeight);

  // The whole window and every control on the current page drawn anew.
  auto repaint = [&] {
    record->Repaint().AskFull();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  };
  auto fullRepaint = [&] { return bench::MeasureSteps(40, [&](int) { repaint(); }); };
  const bench::StepCost fullCost = fullRepaint();
  const bench::WindowCalls fullCalls = bench::CountCallsOf(repaint);
  const bench::StepCost sizeCost = SizeSteps(window, 40);
  const bench::WindowCalls sizeCalls = SizeStepCalls(window);
  bar->ClickItem(2);
  PaintNow(window);
  const bench::StepCost fullCouponCost = fullRepaint();
  const bench::WindowCalls fullCouponCalls = bench::CountCallsOf(repaint);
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
  PrintCoverage();
  PrintCalls("full repaint, welcome page", twin.welcomeCalls, fullCalls);
  PrintCalls("full repaint, coupon page", twin.couponCalls, fullCouponCalls);
  PrintCalls("size step (whole window)", twin.sizeCalls, sizeCalls);
  PrintTopCalls("full repaint, welcome page", fullCalls);
  PrintTopCalls("full repaint, coupon page", fullCouponCalls);
  PrintTopCalls("size step", sizeCalls);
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
