/*
 * Copies a rectangle of a device context into a 32-bit DIB section and unpacks it into COLORREF
 * values, which the colour helpers compare and mix. A window's client area takes the same path
 * through the window's DC. With a null source or a failed GDI object the grid keeps its requested
 * size and stays black, so callers can still index it.
 */
#include "support/pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "graphics/gdi_handles.h"

namespace corvelle::test {

Pixels CaptureDc(HDC source, int x, int y, int width, int height) {
  Pixels grid;
  grid.width = width;
  grid.height = height;
  grid.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!dib || !dc || bits == nullptr || source == nullptr) return grid;
  {
    SelectObjectScope select(dc.get(), dib.get());
    BitBlt(dc.get(), 0, 0, width, height, source, x, y, SRCCOPY);
    // GDI may batch the copy; the flush finishes it before the bits are read directly.
    GdiFlush();
  }
  const auto* raw = static_cast<const std::uint32_t*>(bits);
  for (size_t i = 0; i < grid.pixels.size(); ++i) {
    const std::uint32_t p = raw[i];
    // The DIB stores red in the high byte and COLORREF in the low one: 0x00FF0000 read here
    // becomes 0x000000FF.
    grid.pixels[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  return grid;
}

Pixels CaptureClient(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  WindowDcScope dc(window);
  return CaptureDc(dc.Dc(), 0, 0, client.right, client.bottom);
}

int ChannelDistance(COLORREF a, COLORREF b) {
  const int dr = std::abs(static_cast<int>(GetRValue(a)) - static_cast<int>(GetRValue(b)));
  const int dg = std::abs(static_cast<int>(GetGValue(a)) - static_cast<int>(GetGValue(b)));
  const int db = std::abs(static_cast<int>(GetBValue(a)) - static_cast<int>(GetBValue(b)));
  return std::max(dr, std::max(dg, db));
}

COLORREF Blend(COLORREF under, COLORREF over, int alpha) {
  // Adding 127 rounds to the nearest value: 10 over 0 at alpha 20 gives (200 + 127) / 255 = 1,
  // where plain division gives 0.
  auto mix = [alpha](int u, int o) { return (o * alpha + u * (255 - alpha) + 127) / 255; };
  return RGB(mix(GetRValue(under), GetRValue(over)), mix(GetGValue(under), GetGValue(over)),
             mix(GetBValue(under), GetBValue(over)));
}

}  // namespace corvelle::test
