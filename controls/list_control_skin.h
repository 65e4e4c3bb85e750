// List boxes, the list of a simple combo box, list views, tree views,
// IP-address controls and date pickers keep drawing their own content; the
// skin gives them the border band of edit boxes, lays drawn scroll bars over
// their scroll bars and keeps those repainted while the content scrolls.
#pragma once

#include <windows.h>

#include <optional>

#include "controls/scroll_bar_overlay.h"
#include "skin/skin_state.h"

namespace corvelle {

// One skinned list-type control in its record's `scrollables` list.
struct ListEntry : ControlEntry, ScrollOverlays {
  bool focused = false;
  bool hovered = false;  // the mouse is over the control
  int hotPart = 0;       // scroll-bar part under the mouse (ScrollHotPart)
  // The band's look PaintListFrame asked for, used by the paint it causes.
  std::optional<bool> requestedHover;
  std::optional<bool> requestedFocus;
};

// Skins the list-type controls among the direct children of `parent` (and the
// lists of its simple combo boxes) that `record` does not hold yet.
void SkinListControls(SkinRecord& record, HWND parent);

LRESULT CALLBACK ListWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has a skinned list-type control repaint its border band (its frame) now;
// `hover` and `focused` default to the entry's state. False when there is
// nothing to draw (not such a control, or one that shows nothing of the skin).
bool PaintListFrame(HWND control, std::optional<bool> hover = std::nullopt, std::optional<bool> focused = std::nullopt);

}  // namespace corvelle
