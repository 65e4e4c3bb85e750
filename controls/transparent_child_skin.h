// Click-through children (WS_EX_TRANSPARENT) of a skinned window: they keep
// their own painting, and each picture they paint is stored into the window's
// composition image so that what is drawn later over them finds it.
#pragma once

#include <windows.h>

namespace corvelle {

class SkinnedWindow;  // skin/skin_state.h

// Takes every direct child of `parent` with WS_EX_TRANSPARENT, except edit
// boxes, into `record` (the last two arguments are unused).
void SkinTransparentChildren(SkinnedWindow& record, HWND parent, int extraWidth, int extraHeight);

// The procedure those children run.
LRESULT CALLBACK TransparentChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace corvelle
