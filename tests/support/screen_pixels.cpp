/*
 * Shows popups of a known colour and reads back what the screen displays. Waiting for a pixel
 * joins that reading with the message pump: the pixel is read again after each round of messages
 * until it is close enough or the time is up.
 */
#include "support/screen_pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "graphics/gdi_handles.h"
#include "support/message_pump.h"

namespace corvelle::test {

namespace {

constexpr char kSolidClass[] = "CorvelleSolidTestWindow";

LRESULT CALLBACK SolidProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // The colour lives in the window's user data, so one class serves popups of every colour.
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
  // Set only when registration succeeds, so a failed attempt is tried again at the next call.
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
  // Stored before the window is first shown, so that its first erase already uses the colour
  // rather than the initial 0, which is black.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
  // Shown active: the window manager stacks a window shown without
  // activation below the active one.
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  // Paints now, not when the caller next pumps messages.
  UpdateWindow(hwnd);
  return hwnd;
}

ScreenGrid CaptureScreen(int x, int y, int width, int height) {
  WindowDcScope screen(nullptr);
  return CaptureDc(screen.Dc(), x, y, width, height);
}

COLORREF ScreenPixel(int x, int y) { return CaptureScreen(x, y, 1, 1).At(0, 0); }

bool WaitForScreenPixel(int x, int y, COLORREF expected, int tolerance, DWORD timeoutMs) {
  return PumpUntil([&] { return ColourDistance(ScreenPixel(x, y), expected) <= tolerance; }, timeoutMs);
}

int ThreadWindowCount() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace corvelle::test
