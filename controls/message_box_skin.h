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

// The fade-in: ten steps to alpha 240 on a thread of its own. Each box fades
// in once, on its first paint, also while another box is open; the box's
// record keeps the fade. False when the box is not a skinned window, has faded
// already, or no thread could start (it then shows at 240 at once).
bool StartMessageBoxFadeIn(HWND hwnd);
// Ends the box's running fade early (every box's for null) and waits for it,
// a bounded time.
void StopMessageBoxFadeIn(HWND hwnd = nullptr);
// Stops the box's fade and forgets it (the box is going).
void ForgetMessageBoxFadeIn(HWND hwnd);
// A fade is running for the box (for any box with null).
bool MessageBoxFadeInRunning(HWND hwnd = nullptr);

// One step of a fade: the box's alpha. Tests put in a step of their own; null
// puts back the real one, which has the box's own thread set the alpha and
// returns once it is set (or after a short wait). Called on the fade thread.
using MessageBoxFadeStep = void (*)(HWND box, BYTE alpha);
void SetMessageBoxFadeStep(MessageBoxFadeStep step);

}  // namespace corvelle
