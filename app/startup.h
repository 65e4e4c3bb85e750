#pragma once
#include <windows.h>

namespace corvelle {

// Start-up up to the message loop: program-wide data, exit routine, main window
// (its window-created handler included). Returns the main window or nullptr.
HWND StartCorvelle();

// The window-created handler of the main window.
void OnMainWindowCreated();

}  // namespace corvelle
