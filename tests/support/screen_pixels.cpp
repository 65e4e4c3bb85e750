#include "support/screen_pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "support/message_pump.h"

namespace corvelle::test {

namespace {

constexpr char kSolidClass[] = "CorvelleSolidTestWindow";

LRESULT CALLBACK SolidProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
    FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
    DeleteObject(brush);
    return 1;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

}  // namespace

HWND CreateSolidPopup(COLORREF colour, int x, int y, int width, int height) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = SolidProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kSolidClass;
    registered = RegisterClassExA(&wc) != 0;
  }
  HWND hwnd = CreateWindowExA(0, kSolidClass, "", WS_POPUP, x, y, width, height, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  if (hwnd == nullptr) return nullptr;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
  // Shown active: the window manager stacks a window shown without
  // activation below the active one.
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  UpdateWindow(hwnd);
  return hwnd;
}

ScreenGrid CaptureScreen(int x, int y, int width, int height) {
  ScreenGrid grid;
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
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (memory != nullptr && dib != nullptr && bits != nullptr) {
    HGDIOBJ previous = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
    GdiFlush();
    SelectObject(memory, previous);
    const auto* raw = static_cast<const std::uint32_t*>(bits);
    for (size_t i = 0; i < grid.pixels.size(); ++i) {
      const std::uint32_t p = raw[i];
      grid.pixels[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  }
  if (dib != nullptr) DeleteObject(dib);
  if (memory != nullptr) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return grid;
}

int ColourDistance(COLORREF a, COLORREF b) {
  const int dr = std::abs(static_cast<int>(GetRValue(a)) - static_cast<int>(GetRValue(b)));
  const int dg = std::abs(static_cast<int>(GetGValue(a)) - static_cast<int>(GetGValue(b)));
  const int db = std::abs(static_cast<int>(GetBValue(a)) - static_cast<int>(GetBValue(b)));
  return std::max(dr, std::max(dg, db));
}

COLORREF ScreenPixel(int x, int y) { return CaptureScreen(x, y, 1, 1).At(0, 0); }

bool WaitForScreenPixel(int x, int y, COLORREF expected, int tolerance, DWORD timeoutMs) {
  return PumpUntil([&] { return ColourDistance(ScreenPixel(x, y), expected) <= tolerance; }, timeoutMs);
}

COLORREF BlendColour(COLORREF top, int alpha, COLORREF below) {
  auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
  return RGB(mix(GetRValue(top), GetRValue(below)), mix(GetGValue(top), GetGValue(below)),
             mix(GetBValue(top), GetBValue(below)));
}

int ThreadWindowCount() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace corvelle::test
