// Input records for SendInput, as the user's mouse and keyboard make them.
#pragma once

#include <windows.h>

namespace corvelle::test {

// A mouse event; with MOUSEEVENTF_ABSOLUTE, (x, y) is a screen point.
INPUT MouseInput(DWORD flags, int x = 0, int y = 0);
// A key going down or up.
INPUT KeyInput(WORD vk, bool up);

}  // namespace corvelle::test
