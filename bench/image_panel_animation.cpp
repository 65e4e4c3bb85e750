// Cost of one animation frame step of the image panel on the skinned main
// window (a timer tick: the frame's rectangle restored from the panel's clean
// copy, the next frame drawn there and copied to the screen), against one
// plain full-window BitBlt measured in the same run (medians).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/startup.h"
#include "bench/bench_timing.h"
#include "bench/bench_window.h"
#include "graphics/assets.h"
#include "graphics/gdi_handles.h"
#include "graphics/image.h"
#include "widgets/image_panel.h"

namespace {

using namespace corvelle;

constexpr int kWidth = 856;
constexpr int kHeight = 645;
constexpr int kPanelWidth = 400;
constexpr int kPanelHeight = 300;
constexpr int kFrameSize = 48;
constexpr std::uint32_t kFrameColours[] = {0xFFE04030, 0xFF30C050, 0xFF3070E0, 0xFFE0C020};

using bench::MedianMicroseconds;

// Four 48 x 48 frames side by side, each a colour with a lighter square in it.
std::vector<unsigned char> FrameStrip() {
  Bitmap strip;
  const int frames = static_cast<int>(sizeof kFrameColours / sizeof kFrameColours[0]);
  if (!strip.CreateEmpty(kFrameSize * frames, kFrameSize)) return {};
  for (int frame = 0; frame < frames; ++frame) {
    for (int y = 0; y < kFrameSize; ++y) {
      for (int x = 0; x < kFrameSize; ++x) {
        const bool inner = x > 12 && x < 36 && y > 12 && y < 36;
        strip.SetPixel(frame * kFrameSize + x, y, inner ? 0xFFF0F0F0 : kFrameColours[frame]);
      }
    }
  }
  return strip.EncodeToBytes(kPngFormat);
}

// The main window as the program skins it, its children clipped out.
HWND SkinnedMainWindow() {
  HWND window = bench::CreatePlainMainWindow("CorvellePanelBench");
  if (window == nullptr) return nullptr;
  SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_CLIPCHILDREN);
  SkinMainWindow(window, {StatusItem{-1, "欢迎使用本软件", {}, 0}, StatusItem{-1, "技术支持", {}, 0}});
  SetMainWindowLook(window);
  return window;
}

}  // namespace

int main() {
  SkinStartup();
  HWND window = SkinnedMainWindow();
  if (window == nullptr) {
    std::printf("no window\n");
    return 1;
  }
  HWND canvas = bench::CreatePlainWindow("CorvellePanelBenchCanvas", "", WS_CHILD | WS_VISIBLE, 40, 120, kPanelWidth,
                                         kPanelHeight, window);

  ImagePanel panel;
  ImagePanelOptions options;
  const ByteView logo = assets::LogoImage();
  options.image.assign(logo.data, logo.data + logo.size);
  options.imageMode = 3;
  options.drawBorder = 1;
  if (panel.Attach(canvas, options) == 0) {
    std::printf("panel not attached\n");
    return 1;
  }
  panel.SetDecoration(PanelDecorationStyle{kDecorationTopGloss});
  panel.AddExtraText({"进店发券", RECT{0, 240, kPanelWidth, 290}, 0xFFFFFF, 20, kPanelTextCentre, 0x000000});
  PanelAnimationOptions animation;
  animation.picture = FrameStrip();
  animation.stripFrames = 4;
  animation.place = RECT{20, 20, 20 + kFrameSize, 20 + kFrameSize};
  animation.delays = {6000};  // the bench drives the frames itself
  if (panel.AddAnimation(animation) != 1) {
    std::printf("animation not added\n");
    return 1;
  }
  ShowWindow(window, SW_SHOWNOACTIVATE);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  bench::Pump();

  MemorySurface source(kWidth, kHeight);
  const double blit = MedianMicroseconds(400, [&](int) {
    WindowDcScope dc(window);
    BitBlt(dc.Dc(), 0, 0, kWidth, kHeight, source.Dc(), 0, 0, SRCCOPY);
  });

  const WPARAM timer = panel.AnimationTimerId(1);
  auto frameStep = [&](int) {
    SendMessageA(canvas, WM_TIMER, timer, 0);
    UpdateWindow(canvas);
  };
  for (int i = 0; i < 20; ++i) frameStep(i);
  const double step = MedianMicroseconds(400, frameStep);

  // The same rectangle repainted with no new frame: the paint's own share.
  const double present = MedianMicroseconds(400, [&](int) {
    InvalidateRect(canvas, &animation.place, FALSE);
    UpdateWindow(canvas);
  });

  // A child with the default procedure repainting the same rectangle: what
  // asking for a paint and getting it costs before anything is drawn.
  HWND plain =
      bench::CreatePlainWindow("CorvellePanelBenchPlain", "", WS_CHILD | WS_VISIBLE, 500, 120, 100, 100, window);
  const double plainPaint = MedianMicroseconds(400, [&](int) {
    InvalidateRect(plain, &animation.place, FALSE);
    UpdateWindow(plain);
  });

  // A full repaint of the panel, for scale: what each frame would cost without the clean copy.
  const double full = MedianMicroseconds(40, [&](int) {
    panel.Invalidate();
    UpdateWindow(canvas);
  });

  // What one step touches in the panel's back buffer.
  const auto before = bench::Snapshot(panel.GetBackBuffer(), kPanelWidth, kPanelHeight);
  frameStep(0);
  const auto after = bench::Snapshot(panel.GetBackBuffer(), kPanelWidth, kPanelHeight);
  const bench::ChangedArea area = bench::Changed(before, after, kPanelWidth, kPanelHeight);

  std::printf("image panel animation bench, %dx%d skinned main window, panel %dx%d, one %dx%d animation\n", kWidth,
              kHeight, kPanelWidth, kPanelHeight, kFrameSize, kFrameSize);
  std::printf("plain full-window BitBlt          median %9.1f us  ratio 1.00\n", blit);
  std::printf("image panel animation frame       median %9.1f us  ratio %.2f\n", step, step / blit);
  std::printf("  (its rectangle repainted as is  median %9.1f us  ratio %.2f)\n", present, present / blit);
  std::printf("  (same area of a plain child      median %9.1f us  ratio %.2f)\n", plainPaint, plainPaint / blit);
  std::printf("  (full repaint of the panel      median %9.1f us  ratio %.2f)\n", full, full / blit);
  std::printf("frame step changed %d back-buffer pixels, all in x %d..%d, y %d..%d (animation: x 20..67, y 20..67)\n",
              area.count, area.left, area.right, area.top, area.bottom);
  std::printf(
      "GOAL image panel animation frame: ratio %.2f to a full-window BitBlt (below the panel's full repaint, "
      "%.2f)\n",
      step / blit, full / blit);
  panel.Detach();
  DestroyWindow(window);
  return 0;
}
