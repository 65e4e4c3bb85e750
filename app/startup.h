#pragma once
#include <windows.h>

#include <vector>

#include "graphics/gdiplus_session.h"
#include "skin/skin_state.h"

namespace corvelle {

// The start-up every window of the program shares: program-wide data, exit
// routine, control skins, widget hooks, skin engine. Runs once; later calls
// do nothing. False when the image library does not start (the skin engine
// is then not started, and a later call tries again).
bool StartProgram(GdiplusStartupCall startGdiplus = StartGdiplus);

// What can stop the program before its window shows.
enum class StartupFailure {
  kImageLibraryMissing,     // gdiplus.dll could not be loaded from the system folder
  kCommonControlsMissing,   // comctl32.dll could not be loaded from the system folder
  kImageLibraryNotStarted,  // GDI+ did not start
  kWindowNotCreated,        // the window could not be created
};
// The text of the box that says what stopped the program.
const wchar_t* StartupFailureText(StartupFailure failure);
// Shows the text in a plain system message box, titled with the program's name
// (no skin: the skin may be what is missing); returns the exit code, never 0.
int ReportStartupFailure(StartupFailure failure);
constexpr int kStartupFailedExitCode = 1;

// The program from its entry: limits the DLL search, loads the system DLLs,
// starts, opens the window the command line asks for and runs the message
// loop. A start-up failure is said in a box. Returns the exit code.
int RunCorvelle(const char* commandLine, GdiplusStartupCall startGdiplus = StartGdiplus);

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
// The handler that completes the pages made after the first paint.
void OnLaterPagesCreated();

// Ends the program at once with the exit code: the windows are torn down
// first, then the exit routine runs and the process ends (see EndProgram).
void EndCorvelle(int exitCode);

}  // namespace corvelle
