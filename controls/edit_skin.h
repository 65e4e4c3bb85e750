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

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one edit box, in its record's `edits` list: whether the box has
// the focus and the left button down, the band's look a repaint asked for,
// and the overlays of its scroll bars. Messages reach it through the box's
// procedure.
class EditBoxSkin final : public ControlEntry, public ScrollOverlays {
 public:
  using Message = ControlMessage<EditBoxSkin>;

  LRESULT Handle(const Message& m);
  // A box whose record went first (its window closes): it still draws its
  // band and lets go of its kept background, and passes the rest on.
  static LRESULT HandleUnskinned(const Message& m);
  // The end of the box's window (WM_NCDESTROY): its overlays go with it (they
  // would otherwise outlive it in a parent that stays), the skin lets go of
  // it, and the box gets its own procedure back.
  static LRESULT Close(const Message& m);
  // Has the box repaint its band now in the given look (`focused` defaults to
  // the skin's focus state); false when there is no skinned window behind it.
  static bool RepaintBand(HWND edit, std::optional<bool> focused, bool hover);

 private:
  // Draws the band on the box's window in `skin`'s look (plain without one);
  // false when there is nothing to draw.
  static bool DrawFrame(HWND edit, const EditBoxSkin* skin);
  static LRESULT OnDestroy(const Message& m);
  static LRESULT OnPaint(const Message& m);
  static LRESULT OnNcPaint(const Message& m);
  LRESULT OnMouseMove(const Message& m);
  LRESULT OnMouseLeave(const Message& m);
  LRESULT OnWindowPosChanged(const Message& m);
  LRESULT OnSetFocus(const Message& m);
  LRESULT OnKillFocus(const Message& m);
  LRESULT OnVScroll(const Message& m);
  LRESULT OnHScroll(const Message& m);
  LRESULT OnNcMouseMove(const Message& m);
  LRESULT OnNcButtonDown(const Message& m);
  LRESULT OnNcMouseLeave(const Message& m);
  // Passes the message on, then repaints the overlays of the skin that is
  // still there (see RepaintOverlays).
  static LRESULT PassOnThenRepaintOverlays(const Message& m, bool onlyChanged);
  // Repaints the overlays of the scroll bars the box shows; with
  // `onlyChanged` only those whose bar moved, resized or scrolled since
  // their last picture.
  void RepaintOverlays(bool onlyChanged = false);
  // Repaints one overlay after a scroll message (`request` its wParam); a
  // thumb being dragged is drawn where the mouse has taken it.
  void RepaintAfterScroll(WPARAM request, bool horizontal);

  bool focused_ = false;
  bool mouseDown_ = false;
  // The band's look RepaintBand asked for, used by the paint it causes.
  std::optional<bool> requestedFocus_;
  bool requestedHover_ = false;
};

// Kind of border an edit box has: 1 WS_BORDER, 2 a three-dimensional edge, 0 none.
int EditBorderType(HWND window);

// Skins every "Edit" window that is a direct child of `parent` and not yet in
// `record`'s `edits`, then the parent's combo boxes (SkinComboBoxes).
void SkinEditBoxes(SkinnedWindow& record, HWND parent);

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has the box repaint its border band now (the band is its frame, so only the
// frame paints); `focused` defaults to the skin's focus state. False when
// there is nothing to draw (no skinned window behind the box).
bool PaintEditFrame(HWND edit, std::optional<bool> focused = std::nullopt, bool hover = false);

// The skin of a skinned edit box, null when the window is not one.
EditBoxSkin* FindEditBoxSkin(HWND edit);

}  // namespace corvelle
