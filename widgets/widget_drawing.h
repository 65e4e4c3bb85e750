// Drawing and window helpers the canvas widgets share: the top-rounded outline, copying a back buffer to the attached
// window and the position-change note to the container a widget sits in.
#pragma once

#include <windows.h>

#include "graphics/gdiplus_wrappers.h"

namespace corvelle {

// Rounded top corners (corner size clamped to 1..100), square bottom; closed.
bool AddTopRoundedRectangle(GraphicsPath& path, float x, float y, float width, float height, int cornerSize);

// Copies `rect` of `buffer` to the same place of the window's client area,
// keeping the window's visible children out. Draws into `target` when given
// (its clip is put back afterwards), else into a DC of the window.
void CopyBufferToWindow(HWND window, HDC target, HDC buffer, const RECT& rect);

// The position-change handling skinned controls share: when the window's
// parent is a container of the window's record and no canvas widget, that
// container learns that something inside it moved.
void NoteParentMoved(HWND window);

}  // namespace corvelle
