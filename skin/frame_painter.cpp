#include "skin/frame_painter.h"

namespace corvelle {

bool PaintSkinWindow(int, HDC, bool) { return false; }
bool BlitBackBuffer(int, HDC) { return false; }
bool PaintTitle(int, Graphics*, bool, const char*) { return false; }
bool PaintCaptionButton(int, int, Graphics*, bool, bool, int) { return false; }
bool PaintStatusItem(int, Graphics*, bool, int) { return false; }
bool LayoutCaptionButtons(int) { return false; }
bool LayoutStatusBar(int) { return false; }
bool RefreshSkinnedChildren(int) { return false; }

}  // namespace corvelle
