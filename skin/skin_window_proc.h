// Window procedure put in front of a skinned top-level window's own procedure.
#pragma once

#include <windows.h>

namespace corvelle {

class SkinnedWindow;  // skin/skin_state.h

// Keeps the window's SkinnedWindow in step with the window, repaints the drawn
// frame, turns mouse input on the frame into moves, resizes and caption-button
// actions, and tears the record down on WM_NCDESTROY. Everything else goes on
// to the procedure stored in "Hw_hProc".
LRESULT CALLBACK SkinWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Performs the action of caption button `button` (1-based) of `record`:
// close, maximise/restore or minimise; help and main menu do nothing.
void PerformCaptionAction(SkinnedWindow* record, int button);

// Told of every caption-button drawing the procedure asks for (hover fade
// steps, plain and pressed looks), after the drawing. Null = nobody listens.
using CaptionPaintObserver = void (*)(HWND hwnd, int button, bool pressed, int hoverAlpha);
void SetCaptionPaintObserver(CaptionPaintObserver observer);

}  // namespace corvelle
