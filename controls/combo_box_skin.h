// Combo boxes are drawn by the skin except for their child windows: a white
// body with an outline that shows hover and focus, a rounded drop button and,
// for drop-down lists, the selected text. The edit field of a drop-down combo
// and the list of a simple combo keep their own drawing.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "skin/skin_state.h"

namespace corvelle {

// One skinned combo box in its record's `comboBoxes` list.
struct ComboEntry : ControlEntry {
  bool focused = false;
  // The look PaintCombo asked for, used by the paint it causes.
  bool requestedHover = false;
  std::optional<bool> requestedFocus;
  // Optional drop-button pictures (normal, hover); a file wins over bytes.
  // Empty: the button is drawn as vectors.
  PngBytes buttonImage;
  PngBytes buttonHoverImage;
  std::string buttonImageFile;
  std::string buttonHoverImageFile;
};

// Skins every "ComboBox" window that is a direct child of `parent` and not yet
// in `record`'s `comboBoxes`; a drop-down list gets its selected item as its
// window text.
void SkinComboBoxes(SkinRecord& record, HWND parent);

LRESULT CALLBACK ComboWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has a skinned combo box repaint itself now; `focused` defaults to the
// entry's focus state. False when there is nothing to draw (not a skinned
// combo box, a window that is gone, no skinned window behind it).
bool PaintCombo(HWND combo, bool hover = false, std::optional<bool> focused = std::nullopt);

// Repaints the skinned combo box that `child` (its edit field or list) sits
// in, after the child drew over the combo box's outline; nothing when the
// parent is no skinned combo box.
void RepaintComboAround(HWND child);

}  // namespace corvelle
