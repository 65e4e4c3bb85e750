/*
 * Answers background and geometry queries with fixed neutral results: index 0, empty rectangles,
 * null handles or false. Only the click-through test and the device context helpers depend on
 * their arguments, and no state is kept between calls.
 */
#include "controls/control_background.h"

namespace corvelle {

int FindSkinIndex(HWND) { return 0; }
int FindContainerIndex(int, HWND) { return 0; }
int FindFilledContainerAncestor(int, HWND, HWND) { return 0; }
BackgroundOwner FindBackgroundOwner(HWND) { return {}; }
RECT ControlRectInWindow(HWND) { return RECT{}; }
RECT ClientRectInWindow(HWND) { return RECT{}; }
RECT RectRelativeTo(HWND, HWND) { return RECT{}; }
RECT ChildRectInParent(HWND) { return RECT{}; }
RECT TabPageRect(HWND) { return RECT{}; }
// GetWindowLongPtrA returns 0 for an invalid window, so that case also gives false.
bool IsClickThrough(HWND window) {
    return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}
HDC ComposeControlBackground(HWND, const RECT&, std::optional<int>, std::optional<int>) {
    return nullptr;
}
void CommitControlImage(HWND, HDC, bool, bool) {}
void RefreshFromComposition(HWND, bool, bool, HDC) {}
// A context obtained here for a null `hdc` must be given back with ReleaseDC; one passed in comes
// back unchanged.
HDC ExcludeChildWindows(HWND window, HDC hdc) { return hdc ? hdc : GetDC(window); }
HDC ExcludeChildWindowsForRefresh(HWND window, HDC hdc) { return hdc ? hdc : GetDC(window); }
// Unlike the two helpers above, null stays null here.
HDC ExcludeVisibleChildren(HWND, HDC hdc) { return hdc; }
ControlFont ReadControlFont(HWND) { return ControlFont{"宋体", 12, 0}; }
HBITMAP ControlBackgroundBitmap(HWND) { return nullptr; }
bool AddEvenRoundedRectangle(GraphicsPath&, float, float, float, float, int) { return false; }

}  // namespace corvelle
