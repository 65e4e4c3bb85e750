// Dialog-style keyboard use of the main window's pages, run from the message
// loop: Tab and Shift+Tab move the focus through the controls of the page
// shown, in layout order; Ctrl+Tab types a tab in a multi-line box; Enter
// presses the focused push button (Space does so by the button itself).
#pragma once
#include <windows.h>

namespace corvelle {

// Takes a key press of the main window that is dialog navigation; true when
// taken (the message is then neither translated nor dispatched).
bool TranslateDialogKey(const MSG& msg);

// The control Tab (Shift+Tab with `backwards`) moves to from `from`: the next
// tab stop in layout order that the user can see, wrapping round; `from` may
// be any window (none, the main window, a control of a hidden page). nullptr
// when the page shown has no tab stop.
HWND NextTabStop(HWND from, bool backwards);

// A box that takes typed text over several lines: Ctrl+Tab types a tab there.
bool IsMultiLineTypingBox(HWND window);

// Moves the keyboard focus to `control` as Tab does: focus cues shown (in the
// skinned window it sits in), an edit box's text selected.
void FocusByKeyboard(HWND control);

}  // namespace corvelle
