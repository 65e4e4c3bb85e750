// The one way a window procedure is put in front of a window's own: the
// replaced procedure is kept (returned, and stored in a window property when
// one is named) so every message can be passed on unchanged and the window
// handed back as it was.
#pragma once

#include <windows.h>

namespace corvelle {

// Installs `procedure` and returns the one it replaced; null when the window
// is not a window or the system refused. With `savedProperty` the replaced
// procedure is also stored in that property of the window.
WNDPROC InstallWindowProc(HWND window, WNDPROC procedure, const char* savedProperty = nullptr);

// Puts `previous` back, but only while `installed` is still the window's
// procedure: a later subclass in front of it must not be cut off. Removes
// `savedProperty` when named. True when the window now runs `previous`.
bool RestoreWindowProc(HWND window, WNDPROC installed, WNDPROC previous, const char* savedProperty = nullptr);

// The procedure stored in `savedProperty`, null when none.
WNDPROC SavedWindowProc(HWND window, const char* savedProperty);

// Passes a message to `previous`, or to DefWindowProcA when there is none.
LRESULT CallPreviousWindowProc(WNDPROC previous, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Passes a message to the procedure stored in `savedProperty`. A stored `self`
// counts as none: a window taken twice would otherwise call itself forever.
LRESULT CallSavedWindowProc(HWND window, const char* savedProperty, WNDPROC self, UINT message, WPARAM wParam,
                            LPARAM lParam);

}  // namespace corvelle
