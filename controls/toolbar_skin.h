// Toolbars keep the system control's input handling, notifications and
// tooltips; the skin draws the whole toolbar in the toolbar's own paint over
// the background behind it: push-button bodies for hot, pressed and checked
// buttons, the images and texts the toolbar holds (faded when disabled),
// separators, and the arrow part of drop-down buttons.
//
// Drawn in its own WM_PAINT rather than through custom draw: custom draw
// would have the skin answer NM_CUSTOMDRAW in whatever window the toolbar
// notifies (the skinned window, a container, or a window of the program no
// skin stands in front of), changing what that window's own WM_NOTIFY sees.
// Painting in the toolbar leaves every message the toolbar sends unchanged.
#pragma once

#include <windows.h>

#include "skin/skin_state.h"

namespace corvelle {

// How one toolbar button is drawn, from what the toolbar reports of it.
struct ToolbarButtonLook {
  RECT rect = {0, 0, 0, 0};       // the whole button, arrow part included
  RECT arrowPart = {0, 0, 0, 0};  // the separate drop-down part; empty when none
  bool separator = false;
  bool hot = false;
  bool pressed = false;
  bool checked = false;
  bool enabled = true;
  bool dropDownArrow = false;  // an arrow drawn inside the button (BTNS_WHOLEDROPDOWN)
};

// The look of button `index` (0-based) of `toolbar`; false when there is no
// such button or it is hidden.
bool ReadToolbarButtonLook(HWND toolbar, int index, ToolbarButtonLook* look);

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one toolbar, in its record's `toolbars` list. Everything it
// draws is read from the toolbar at each paint, so it keeps no state of its
// own. Messages reach it through ToolbarWndProc.
class ToolbarSkin final : public ControlEntry {
 public:
  using Message = ControlMessage<ToolbarSkin>;

  ToolbarSkin() noexcept = default;

  LRESULT Handle(const Message& m);
  // The end of the toolbar's window (WM_NCDESTROY): the skin lets go of it,
  // and the toolbar gets its own procedure back.
  static LRESULT Close(const Message& m);

 private:
  LRESULT OnPaint(const Message& m);
  // The system's procedure may run other messages and so end the toolbar:
  // this looks the skin up again afterwards.
  static LRESULT PassOnThenRepaint(const Message& m);
  void Paint(HDC paintDc);
};

// Skins every "ToolbarWindow32" window that is a direct child of `parent`
// into `record`'s `toolbars` list, whatever the engine's control colour
// handling. Besides the usual properties each toolbar gets "Kj_lbID",
// "Kj_FuID" and "Kj_hProc", for other code to read. The two sizes the
// dispatch hands every installer are not used.
void SkinToolbars(SkinnedWindow& record, HWND parent, int extraWidth = 0, int extraHeight = 0);

LRESULT CALLBACK ToolbarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The skin of a skinned toolbar, null when the window is not one.
ToolbarSkin* FindToolbarSkin(HWND toolbar);

}  // namespace corvelle
