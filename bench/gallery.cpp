// The control gallery, opened as `--gallery` opens it: its first full paint
// (a fresh gallery shown and every control painted), the first full paint of
// its second page (made and skinned when first shown, not timed into the
// paint), and one frame of a check box's click animation (one repaint of the
// check box), each against one plain full-window BitBlt measured in the same
// run (medians). Opening (creating and skinning every control) is shown for
// scale.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "app/gallery_window.h"
#include "app/startup.h"
#include "bench/bench_timing.h"
#include "bench/bench_window.h"
#include "controls/check_button_skin.h"

namespace {

using namespace corvelle;
using bench::NowMicroseconds;
using bench::Pump;

constexpr int kWidth = 960;
constexpr int kHeight = 700;
constexpr int kLives = 15;

// One frame of the check box's click animation, as the animation draws it.
void RepaintCheckBoxFrame(HWND checkBox, int frame) { PaintCheckBox(checkBox, 0, true, frame); }

}  // namespace

int main() {
  StartProgram();
  HWND gallery = OpenGallery(GalleryClose::KeepsProgram);
  if (gallery == nullptr) {
    std::printf("no gallery\n");
    return 1;
  }
  Pump();
  RedrawWindow(gallery, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const double blit = bench::PlainBlitMicroseconds(gallery, kWidth, kHeight);

  HWND checkBox = GalleryControl(gallery, "复选框未选");
  const double frame =
      bench::MedianMicroseconds(400, [&](int i) { RepaintCheckBoxFrame(checkBox, i % kCheckFrameCount); });
  DestroyWindow(gallery);
  Pump();

  // Fresh galleries: opening is not timed into the paint.
  std::vector<double> opens, paints, secondPaints;
  for (int i = 0; i < kLives; ++i) {
    const double start = NowMicroseconds();
    HWND fresh = OpenGallery(GalleryClose::KeepsProgram, false);
    const double opened = NowMicroseconds();
    if (fresh == nullptr) {
      std::printf("no gallery\n");
      return 1;
    }
    ShowWindow(fresh, SW_SHOWNORMAL);
    RedrawWindow(fresh, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    const double painted = NowMicroseconds();
    opens.push_back(opened - start);
    paints.push_back(painted - opened);
    // The second page made and shown (its paint waits for the next update),
    // then the whole window painted with it.
    ShowGalleryPage(fresh, static_cast<int>(GalleryPage::InUse));
    const double shown = NowMicroseconds();
    RedrawWindow(fresh, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    secondPaints.push_back(NowMicroseconds() - shown);
    DestroyWindow(fresh);
    Pump();
  }
  const double open = bench::Median(opens);
  const double paint = bench::Median(paints);
  const double secondPaint = bench::Median(secondPaints);

  std::printf("gallery bench, %dx%d, every control class in place\n", kWidth, kHeight);
  std::printf("plain full-window BitBlt                       median %9.1f us  ratio 1.00\n", blit);
  std::printf("first full paint of the gallery                median %9.1f us  ratio %.2f\n", paint, paint / blit);
  std::printf("first full paint of the gallery's second page  median %9.1f us  ratio %.2f\n", secondPaint,
              secondPaint / blit);
  std::printf("check-box animation frame                      median %9.1f us  ratio %.2f\n", frame, frame / blit);
  std::printf("opening (create and skin, unshown)             median %9.1f us  ratio %.2f\n", open, open / blit);
  return 0;
}
