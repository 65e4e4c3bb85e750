// The window skin of a skinned message box: paints the whole dialog in the
// colours of the window that owns it, draws and hit-tests the close button,
// drags by the top 25 pixels, fades the dialog in on its first paint, keeps
// the shadow with it and tears its record down at the end.
#pragma once

#include <windows.h>

namespace corvelle {

LRESULT CALLBACK MessageBoxSkinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// HTCLOSE over the close button, HTCAPTION in the top 25 pixels, else HTCLIENT.
LRESULT MessageBoxHitTest(HWND hwnd, LPARAM lParam);

// Full repaint of the dialog into a new back buffer, copied to the window.
void PaintMessageBox(HWND hwnd);

// The fade-in: ten steps to alpha 240. Starts once per program at a time;
// `StopMessageBoxFadeIn` ends a running one early and waits for it.
bool StartMessageBoxFadeIn(HWND hwnd);
void StopMessageBoxFadeIn();
bool MessageBoxFadeInRunning();

}  // namespace corvelle
