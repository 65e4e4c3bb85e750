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

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one combo box, in its record's `comboBoxes` list: its focus,
// the look its next picture was asked to show, and the drop button's optional
// pictures. Messages reach it through the combo box's procedure.
class ComboBoxSkin final : public ControlEntry {
 public:
  using Message = ControlMessage<ComboBoxSkin>;

  // Drop-button pictures (normal, hover); a file wins over bytes. Left
  // empty, the button is drawn as vectors.
  void SetButtonPictures(PngBytes normal, PngBytes hover);
  void SetButtonPictureFiles(std::string normal, std::string hover);

  LRESULT Handle(const Message& m);
  // The end of the combo box's window (WM_NCDESTROY): the skin lets go of
  // it, and the combo box gets its own procedure back.
  static LRESULT Close(const Message& m);
  // Has skinned combo box `combo` repaint itself now with the given look (see
  // PaintCombo).
  static bool Repaint(HWND combo, bool hover = false, std::optional<bool> focused = std::nullopt);

 private:
  LRESULT OnMouseMove(const Message& m);
  LRESULT OnMouseLeave(const Message& m);
  LRESULT OnPaint(const Message& m);
  LRESULT OnSetFocus(const Message& m);
  LRESULT OnKillFocus(const Message& m);
  LRESULT OnNcPaint(const Message& m);
  // These hand the message on first; the skin may be gone after that.
  static LRESULT OnSetText(const Message& m);
  static LRESULT PassOnThenPaint(const Message& m);
  static LRESULT PassOnThenFollowSelection(const Message& m);
  // Draws the whole combo box, frame included, as its last request asks; from
  // its own paints only. False when there is nothing to draw.
  bool Draw() const;

  bool focused_ = false;
  // The look Repaint asked for, used by the paint it causes.
  bool requestedHover_ = false;
  std::optional<bool> requestedFocus_;
  PngBytes buttonImage_;
  PngBytes buttonHoverImage_;
  std::string buttonImageFile_;
  std::string buttonHoverImageFile_;
};

// Skins every "ComboBox" window that is a direct child of `parent` and not yet
// in `record`'s `comboBoxes`; a drop-down list gets its selected item as its
// window text.
void SkinComboBoxes(SkinnedWindow& record, HWND parent);

LRESULT CALLBACK ComboWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has a skinned combo box repaint itself now; `focused` defaults to its
// skin's focus state. False when there is nothing to draw (not a skinned
// combo box, a window that is gone, no skinned window behind it).
bool PaintCombo(HWND combo, bool hover = false, std::optional<bool> focused = std::nullopt);

// Repaints the skinned combo box that `child` (its edit field or list) sits
// in, after the child drew over the combo box's outline; nothing when the
// parent is no skinned combo box.
void RepaintComboAround(HWND child);

}  // namespace corvelle
