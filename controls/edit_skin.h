// Edit boxes keep their own text, caret, selection and scrolling; the skin
// draws only the border band around the text (white, with an outline that
// shows focus and hover), hands the scroll bars to drawn overlays and keeps
// them in step with the text.
#pragma once

#include <windows.h>

#include <optional>

#include "controls/scroll_bar_overlay.h"
#include "skin/skin_state.h"

namespace corvelle {

// One skinned edit box in its record's `edits` list.
struct EditEntry : ControlEntry, ScrollOverlays {
  bool focused = false;
  bool mouseDown = false;
  // The band's look PaintEditFrame asked for, used by the paint it causes.
  std::optional<bool> requestedFocus;
  bool requestedHover = false;
};

// Kind of border an edit box has: 1 WS_BORDER, 2 a three-dimensional edge, 0 none.
int EditBorderType(HWND window);

// Skins every "Edit" window that is a direct child of `parent` and not yet in
// `record`'s `edits`, then the parent's combo boxes (SkinComboBoxes).
void SkinEditBoxes(SkinRecord& record, HWND parent);

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has the box repaint its border band now (the band is its frame, so only the
// frame paints); `focused` defaults to the entry's focus state. False when
// there is nothing to draw (no skinned window behind the box).
bool PaintEditFrame(HWND edit, std::optional<bool> focused = std::nullopt, bool hover = false);

}  // namespace corvelle
