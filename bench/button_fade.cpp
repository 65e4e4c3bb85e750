// Cost of a push button's hover: one fade step (a constant-alpha blend of the
// finished hover picture onto the button) and the hover repaint that starts
// the fade, each against one plain full-window BitBlt measured in the same run
// (medians). Also reports what a fade step touches on the screen.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/startup.h"
#include "bench/bench_timing.h"
#include "bench/bench_window.h"
#include "controls/button_skin.h"
#include "controls/control_skins.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "skin/skin_state.h"

namespace {

using namespace corvelle;

constexpr int kWidth = 856;
constexpr int kHeight = 645;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 32;

using bench::MedianMicroseconds;
using bench::NowMicroseconds;
using bench::Pump;

}  // namespace

int main() {
  SkinStartup();
  RegisterControlSkins();
  HWND window = bench::CreatePlainMainWindow("CorvelleButtonBench");
  if (window == nullptr) {
    std::printf("no window\n");
    return 1;
  }
  const int buttonX = 400;
  const int buttonY = 300;
  HWND button = CreateWindowExA(0, "BUTTON", "生成店铺代码", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, buttonX, buttonY,
                                kButtonWidth, kButtonHeight, window, nullptr, GetModuleHandleA(nullptr), nullptr);
  // The main window's skin as the program sets it up; its installers take the button.
  SkinMainWindow(
      window, {StatusItem{-1, "欢迎使用本软件", {}, 0}, StatusItem{-1, "技术支持", {}, 0}, StatusItem{0, "", {}, 0}});
  SetMainWindowLook(window);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  Pump();
  if (FindButtonSkin(button) == nullptr) {
    std::printf("button not skinned\n");
    return 1;
  }

  // Baseline: one plain full-window copy from a memory surface.
  MemorySurface source(kWidth, kHeight);
  const double blit = MedianMicroseconds(400, [&](int) {
    WindowDcScope dc(window);
    BitBlt(dc.Dc(), 0, 0, kWidth, kHeight, source.Dc(), 0, 0, SRCCOPY);
  });

  // The hover repaint: the whole button drawn afresh, then handed to a fade.
  const double hoverRepaint = MedianMicroseconds(200, [&](int) { RepaintButton(button, 0, true); });
  StopButtonFades();
  // A repaint that starts no fade (leaving the button, focus changes).
  const double plainRepaint = MedianMicroseconds(200, [&](int) { RepaintButton(button, 0, false); });
  // The same without a caption: how much of it is the text.
  SetWindowTextA(button, "");
  const double bareRepaint = MedianMicroseconds(200, [&](int) { RepaintButton(button, 0, true); });
  StopButtonFades();
  SetWindowTextA(button, "生成店铺代码");

  // Fade steps 2..10 of many fades; only the tick is timed.
  std::vector<double> steps;
  for (int run = 0; run < 60; ++run) {
    RepaintButton(button, 0, true);
    while (ButtonFadeStep(button) != 0) {
      const double start = NowMicroseconds();
      ButtonFadeTick(button);
      GdiFlush();
      steps.push_back(NowMicroseconds() - start);
    }
  }
  const double step = bench::Median(steps);

  // What one step touches on the screen.
  RepaintButton(button, 0, false);
  RepaintButton(button, 0, true);
  const auto before = bench::Snapshot(WindowDcScope(window).Dc(), kWidth, kHeight);
  ButtonFadeTick(button);
  const auto after = bench::Snapshot(WindowDcScope(window).Dc(), kWidth, kHeight);
  StopButtonFades();
  int changed = 0;
  int outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
      if ((before[i] & 0xFFFFFF) == (after[i] & 0xFFFFFF)) continue;
      ++changed;
      const bool inButton = x >= buttonX && x < buttonX + kButtonWidth && y >= buttonY && y < buttonY + kButtonHeight;
      if (!inButton) ++outside;
    }
  }

  std::printf("button hover bench, %dx%d skinned main window, plain push button %dx%d\n", kWidth, kHeight, kButtonWidth,
              kButtonHeight);
  std::printf("plain full-window BitBlt        median %9.1f us  ratio 1.00\n", blit);
  std::printf("button hover fade step          median %9.1f us  ratio %.3f  (%zu steps)\n", step, step / blit,
              steps.size());
  std::printf("button hover repaint (starts)   median %9.1f us  ratio %.3f\n", hoverRepaint, hoverRepaint / blit);
  std::printf("button repaint without hover     median %9.1f us  ratio %.3f\n", plainRepaint, plainRepaint / blit);
  std::printf("  (hover repaint without caption  median %9.1f us  ratio %.3f)\n", bareRepaint, bareRepaint / blit);
  std::printf("one fade step changed %d screen pixels, %d of them outside the button\n", changed, outside);
  DestroyWindow(window);
  return 0;
}
