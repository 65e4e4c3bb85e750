/*
 * Fills single INPUT records for the caller to send, scaling absolute mouse points to the 65536
 * units that span the screen.
 */
#include "support/synthetic_input.h"

namespace corvelle::test {

INPUT MouseInput(DWORD flags, int x, int y) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    // Half the width rounds to the nearest unit: x = 960 of 1920 gives 32768. The 64-bit factor
    // keeps large products from overflowing.
    input.mi.dx = static_cast<LONG>((x * 65536LL + w / 2) / w);
    input.mi.dy = static_cast<LONG>((y * 65536LL + h / 2) / h);
  }
  return input;
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, 0));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace corvelle::test
