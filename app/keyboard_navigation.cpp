#include "app/keyboard_navigation.h"

#include <vector>

#include "app/gui_layer.h"
#include "skin/skin_state.h"

namespace corvelle {
namespace {

bool ClassIs(HWND window, const char* name) {
  char buffer[32] = {};
  return GetClassNameA(window, buffer, sizeof(buffer)) > 0 && lstrcmpiA(buffer, name) == 0;
}

LONG_PTR Style(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }

bool IsKeyDown(int key) { return GetKeyState(key) < 0; }

// Shown, enabled and inside every parent's client area up to the main window:
// pages that are not shown and the controls placed outside their parents are
// not the user's to reach.
bool IsSeen(HWND control, HWND main) {
  if (!IsWindowVisible(control) || !IsWindowEnabled(control)) return false;
  RECT seen{};
  GetWindowRect(control, &seen);
  for (HWND parent = GetParent(control); parent != nullptr; parent = GetParent(parent)) {
    RECT client{};
    GetClientRect(parent, &client);
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (!IntersectRect(&seen, &seen, &client)) return false;
    if (parent == main) return true;
  }
  return false;
}

bool IsTabStop(HWND control, HWND main) { return (Style(control) & WS_TABSTOP) != 0 && IsSeen(control, main); }

bool MoveFocus(bool backwards) {
  if (HWND next = NextTabStop(GetFocus(), backwards)) FocusByKeyboard(next);
  // Taken even with nowhere to go: a tab typed into a box is no way on.
  return true;
}

// Enter on a push button the user can see presses it, as in a dialog box;
// a held Enter presses it once.
bool PressFocusedButton(HWND main, bool repeated) {
  HWND focus = GetFocus();
  if (focus == nullptr || !ClassIs(focus, "Button") || !IsChild(main, focus) || !IsSeen(focus, main)) return false;
  if (!repeated)
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED), reinterpret_cast<LPARAM>(focus));
  return true;
}

}  // namespace

bool IsMultiLineTypingBox(HWND window) {
  return window != nullptr && ClassIs(window, "Edit") && (Style(window) & ES_MULTILINE) != 0 &&
         (Style(window) & ES_READONLY) == 0;
}

HWND NextTabStop(HWND from, bool backwards) {
  HWND main = WindowHandle("");
  if (main == nullptr) return nullptr;
  const std::vector<HWND> controls = ControlWindowsInLayoutOrder();
  const int count = static_cast<int>(controls.size());
  // The layout control that holds `from` (a box's own child windows count as the box).
  int at = -1;
  for (HWND window = from; window != nullptr && window != main && at < 0; window = GetParent(window)) {
    for (int i = 0; i < count && at < 0; ++i)
      if (controls[static_cast<size_t>(i)] == window) at = i;
  }
  if (at < 0) at = backwards ? count : -1;  // from outside the pages: the first (or last) one
  const int step = backwards ? -1 : 1;
  for (int n = 1; n <= count; ++n) {
    const int i = ((at + step * n) % count + count) % count;
    HWND candidate = controls[static_cast<size_t>(i)];
    if (candidate != nullptr && IsTabStop(candidate, main)) return candidate;
  }
  return nullptr;
}

void FocusByKeyboard(HWND control) {
  if (control == nullptr) return;
  // The keyboard is in use: focus cues show from now on, set before the focus
  // moves so that the control's focus repaint shows them already.
  SkinnedWindow* record = SkinnedWindowOf(GetAncestor(control, GA_ROOT));
  const bool cuesNew = record != nullptr && !record->ShowsFocusCues();
  if (record != nullptr) record->ShowFocusCues();
  if (ClassIs(control, "Edit")) SendMessageA(control, EM_SETSEL, 0, -1);
  if (GetFocus() == control) {
    // The focus stays (the page's only tab stop): only the cues are new.
    if (cuesNew) InvalidateRect(control, nullptr, FALSE);
    return;
  }
  SetFocus(control);
}

bool TranslateDialogKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  HWND main = WindowHandle("");
  if (main == nullptr || (msg.hwnd != main && !IsChild(main, msg.hwnd))) return false;
  if (IsKeyDown(VK_MENU)) return false;
  switch (msg.wParam) {
    case VK_TAB:
      if (IsKeyDown(VK_CONTROL) && IsMultiLineTypingBox(GetFocus())) {
        // Ctrl+Tab types the tab that Tab no longer does, as in dialog boxes.
        SendMessageA(GetFocus(), WM_CHAR, '\t', msg.lParam);
        return true;
      }
      return MoveFocus(IsKeyDown(VK_SHIFT));
    case VK_RETURN: {
      if (IsKeyDown(VK_CONTROL) || IsKeyDown(VK_SHIFT)) return false;
      constexpr LPARAM kRepeatBit = 1 << 30;
      return PressFocusedButton(main, (msg.lParam & kRepeatBit) != 0);
    }
    default: return false;
  }
}

}  // namespace corvelle
