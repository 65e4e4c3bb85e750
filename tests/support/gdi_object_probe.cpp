/*
 * Measures GDI object use, directly from the system or, when that gives 0, by creating brushes
 * until no more can be made and subtracting their number from the table size. The brushes are
 * freed before the count is returned.
 */
#include "gdi_object_probe.h"

#include <windows.h>

#include <vector>

namespace corvelle::test {

namespace {

// Wine keeps GDI handles in one table of this size per process.
constexpr std::size_t kWineHandleTable = 65536;

std::size_t SystemFigure() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

}  // namespace

std::size_t GdiObjectHeadroom(std::size_t limit) {
  std::vector<HBRUSH> brushes;
  brushes.reserve(70000);
  while (brushes.size() < limit) {
    HBRUSH brush = CreateSolidBrush(RGB(brushes.size() & 0xFF, 0, 0));
    if (brush == nullptr) break;
    brushes.push_back(brush);
  }
  const std::size_t headroom = brushes.size();
  for (HBRUSH brush : brushes) DeleteObject(brush);
  return headroom;
}

std::size_t GdiObjectsInUse() {
  if (std::size_t figure = SystemFigure(); figure != 0) return figure;
  const std::size_t headroom = GdiObjectHeadroom();
  // A headroom of 65000 gives 536; one at or above the table size gives 0.
  return headroom < kWineHandleTable ? kWineHandleTable - headroom : 0;
}

}  // namespace corvelle::test
