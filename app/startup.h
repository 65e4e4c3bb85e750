#pragma once
#include <windows.h>

#include <vector>

#include "skin/skin_state.h"

namespace corvelle {

// The start-up every window of the program shares: program-wide data, exit
// routine, control skins, widget hooks, skin engine. Runs once; later calls
// do nothing.
void StartProgram();

// Start-up up to the message loop: the shared start-up, then the main window
// (its window-created handler included). Returns the main window or nullptr.
HWND StartCorvelle();

// The same start-up, then the control gallery instead of the main window;
// closing the gallery ends the message loop. Returns the gallery or nullptr.
HWND StartGallery();

// The main window's skin: frame, 80-pixel title bar with the main-menu button,
// 25-pixel status bar with the given items, body colour.
void SkinMainWindow(HWND window, const std::vector<StatusItem>& statusItems);
// Backdrop colour, close animation and status text style of the main window.
void SetMainWindowLook(HWND window);

// The window-created handler of the main window.
void OnMainWindowCreated();

// Ends the program at once with the exit code: the windows are torn down
// first, then the exit routine runs and the process ends (see EndProgram).
void EndCorvelle(int exitCode);

}  // namespace corvelle
