#pragma once
// Windows and pixel read-back shared by the benchmarks.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/gdi_handles.h"

namespace corvelle::bench {

inline LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// A window of a class of its own with the default procedure.
inline HWND CreatePlainWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                              int height, HWND parent = nullptr) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PlainWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  RegisterClassExA(&wc);
  return CreateWindowExA(0, className, title, style, x, y, width, height, parent, nullptr, wc.hInstance, nullptr);
}

// The main window's size and look before it is skinned.
inline HWND CreatePlainMainWindow(const char* className) {
  return CreatePlainWindow(className, "淘宝天猫店铺优惠券发放工具", WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 20, 20,
                           856, 645);
}

inline void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// The pixels of `source` (0..width, 0..height), for counting what a step changed.
inline std::vector<std::uint32_t> Snapshot(HDC source, int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!dib || !dc || bits == nullptr || source == nullptr) return pixels;
  SelectObjectScope select(dc.get(), dib.get());
  BitBlt(dc.get(), 0, 0, width, height, source, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* raw = static_cast<const std::uint32_t*>(bits);
  std::copy(raw, raw + pixels.size(), pixels.begin());
  return pixels;
}

// Where two snapshots of the same size differ: how many pixels, and the box
// around them (right < left when nothing changed).
struct ChangedArea {
  int count = 0;
  int left = 0, top = 0, right = -1, bottom = -1;
};

inline ChangedArea Changed(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after, int width,
                           int height) {
  ChangedArea area{0, width, height, -1, -1};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      if ((before[i] & 0xFFFFFF) == (after[i] & 0xFFFFFF)) continue;
      ++area.count;
      area.left = std::min(area.left, x);
      area.top = std::min(area.top, y);
      area.right = std::max(area.right, x);
      area.bottom = std::max(area.bottom, y);
    }
  }
  return area;
}

}  // namespace corvelle::bench
