// Costs of the graphics layer's common paths, each as a ratio to one plain
// 856×645 BitBlt measured in the same run (medians of many runs).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_timing.h"
#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdiplus_session.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"

namespace {

// Runs five drawing steps back to back and divides the median time of each by that of the plain
// blit. The steps are lambdas in main that share a source and a target surface, and the
// image-library session has to start before them. Four of them are first called untimed as a
// warm-up; then each of the kRuns rounds reads the clock between steps and files the differences
// in one vector per step.
constexpr int kWidth = 856;
constexpr int kHeight = 645;
constexpr int kRuns = 400;

using corvelle::bench::Median;

double Now() { return corvelle::bench::NowMicroseconds(); }

}  // namespace

int main() {
  using namespace corvelle;
  // Declared ahead of the surfaces and image-library objects, so it is destroyed after them.
  GdiplusSession session;
  if (!session.Started()) {
    std::printf("image library did not start\n");
    return 1;
  }
  MemorySurface source(kWidth, kHeight);
  MemorySurface target(kWidth, kHeight);
  const ByteView icon = assets::NavIconFeed();

  auto blit = [&] {
    BitBlt(target.Dc(), 0, 0, kWidth, kHeight, source.Dc(), 0, 0, SRCCOPY);
    // GDI batches calls per thread; without the flush, part of this blit could be carried out
    // during the next step and be charged to it.
    GdiFlush();
  };
  auto iconPaint = [&] {
    Image image;
    image.LoadFromBytes(icon);
    {
      // The inner block ends the Graphics before the image it drew is disposed and before the
      // flush.
      Graphics graphics(target.Dc());
      graphics.DrawImage(image, 10.0f, 10.0f, static_cast<float>(image.Width()), static_cast<float>(image.Height()));
    }
    image.Dispose();
    GdiFlush();
  };
  auto fullSurface = [&] {
    MemorySurface surface(RECT{0, 0, kWidth, kHeight});
    {
      Graphics graphics(surface.Dc());
      SolidBrush brush(ToArgb(RGB(0x2B, 0x57, 0x9A)));
      graphics.FillRectangle(brush, 0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight));
    }
    GdiFlush();
  };

  // Made once, outside the lambda, so the GDI figure holds no brush creation, while fullSurface
  // makes its SolidBrush in each run.
  UniqueBrush gdiBrush(CreateSolidBrush(RGB(0x2B, 0x57, 0x9A)));
  auto fullSurfaceGdiFill = [&] {
    MemorySurface surface(RECT{0, 0, kWidth, kHeight});
    RECT all{0, 0, kWidth, kHeight};
    FillRect(surface.Dc(), &all, gdiBrush.get());
    GdiFlush();
  };
  auto surfaceOnly = [&] { MemorySurface surface(RECT{0, 0, kWidth, kHeight}); };

  // Warm-up: first decode loads codecs, first surfaces fault pages in.
  for (int i = 0; i < 10; ++i) {
    blit();
    iconPaint();
    fullSurface();
    fullSurfaceGdiFill();
  }
  std::vector<double> blits, icons, surfaces, gdiFills, bare;
  for (int run = 0; run < kRuns; ++run) {
    // Each reading ends one step and starts the next, so six readings bound five steps: t2 - t1 is
    // the icon. The vectors grow only after t5, outside the timed spans.
    double t0 = Now();
    blit();
    double t1 = Now();
    iconPaint();
    double t2 = Now();
    fullSurface();
    double t3 = Now();
    fullSurfaceGdiFill();
    double t4 = Now();
    surfaceOnly();
    double t5 = Now();
    gdiFills.push_back(t4 - t3);
    bare.push_back(t5 - t4);
    blits.push_back(t1 - t0);
    icons.push_back(t2 - t1);
    surfaces.push_back(t3 - t2);
  }
  const double blit_us = Median(blits);
  const double icon_us = Median(icons);
  const double surface_us = Median(surfaces);
  std::printf("runs per figure: %d (medians)\n", kRuns);
  std::printf("BitBlt 856x645 (baseline):                      %8.1f us\n", blit_us);
  std::printf("decode + draw + dispose 64x64 asset:                        %8.1f us  ratio %.2f\n", icon_us,
              icon_us / blit_us);
  std::printf("memory surface 856x645 + image-library fill + release:       %8.1f us  ratio %.2f\n", surface_us,
              surface_us / blit_us);
  std::printf("  same with a GDI FillRect instead:                         %8.1f us  ratio %.2f\n", Median(gdiFills),
              Median(gdiFills) / blit_us);
  std::printf("  memory surface + release, no fill:                         %8.1f us  ratio %.2f\n", Median(bare),
              Median(bare) / blit_us);
  // source and target are still alive here and are subtracted, so 0 means the lambdas' own
  // surfaces were released.
  std::printf("surfaces left alive: %u\n", static_cast<unsigned>(MemorySurfaceCount() - 2));
  return 0;
}
