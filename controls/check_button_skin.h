// Check boxes and auto radio buttons of a skinned window. They share the
// push buttons' list, skin class (ButtonSkin) and window procedure but keep
// their own style: the skin paints them itself after every state change, a
// check box from the cells of the engine's check-box strip (with a short
// animation when a click changes it), a radio button as vectors.
#pragma once

#include <windows.h>

#include "controls/button_skin.h"

namespace corvelle {

// Frames of the check-box click animation: 0 shows the empty box, 1, 3 and 4
// the strip's cell of that number over it (4 shrunken).
inline constexpr int kCheckFrameCount = 5;

// Skins every check box (not owner-drawn) and auto radio button that is a
// direct child of `parent`, adding each to `record`'s buttons. Every
// call adds: each parent is handed over once.
void SkinCheckButtons(SkinnedWindow& record, HWND parent);

// Has the check box repaint itself now. Only the hover bit of `state` changes the look;
// the checked state is read from the control. While `animating`, `frame`
// (0-4) is drawn instead of the state's mark.
void PaintCheckBox(HWND button, UINT state, bool animating = false, int frame = 0);
// Has the radio button repaint itself now; hover adds a halo, a checked one shows the dot.
void PaintRadioButton(HWND button, UINT state);

// Repaints a check box or radio button with its own look (nothing for other
// windows).
void RepaintCheckButton(HWND button, UINT state);

}  // namespace corvelle
