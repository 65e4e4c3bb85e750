// Skinned message boxes: the system message box, caught by a thread-local
// creation hook when it is activated and given a skin record, a rounded
// layered frame with a drawn close button, re-placed buttons, skinned
// children and a shadow. Its painting, fade-in and teardown belong to the
// message-box window skin, reached through the control-skin table.
#pragma once

#include <windows.h>

namespace corvelle {

class SkinnedWindow;  // skin/skin_state.h

// Shows a modal message box skinned like the program. The result is the
// system result minus one: OK 0, Cancel 1, Yes 5, No 6.
int ShowSkinnedMessageBox(HWND owner, const char* text, UINT type, const char* caption);

// The creation hook: skins a "#32770" dialog when it is activated.
LRESULT CALLBACK MessageBoxCbtHook(int code, WPARAM wParam, LPARAM lParam);

// Skins one message-box dialog; a dialog already skinned is left alone.
// False when it was not skinned.
bool SkinMessageBox(HWND dialog);

// Owner of the message box being shown (null when none).
HWND MessageBoxOwner() noexcept;

// Puts a message box's close button at the top right of a box `width` wide
// (at its skinning and whenever its size changes).
void LayOutMessageBoxCloseButton(SkinnedWindow& record, int width);

// Removes the creation hook if it is still in place (the box's window skin
// calls it once the box is up).
void RemoveMessageBoxHook() noexcept;
bool MessageBoxHookInstalled() noexcept;

}  // namespace corvelle
