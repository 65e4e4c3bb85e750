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

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one list-type control, in its record's `scrollables` list: the
// band's focus and hover looks, the scroll-bar part under the mouse, and the
// control's drawn scroll bars. Messages reach it through the control's
// procedure.
class ListControlSkin final : public ControlEntry, public ScrollOverlays {
 public:
  using Message = ControlMessage<ListControlSkin>;

  // The mouse is over the control.
  bool Hovered() const noexcept { return hovered_; }
  // The scroll-bar part under the mouse (a ScrollHotPart).
  int HotPart() const noexcept { return hotPart_; }

  LRESULT Handle(const Message& m);
  // The end of the control's window (WM_NCDESTROY): its overlays go, the skin
  // lets go of it, and the control gets its own procedure back.
  static LRESULT Close(const Message& m);
  // Has the control repaint its border band now, with `hover` and `focused`
  // defaulting to the skin's state; false when the control shows nothing of
  // the skin's band.
  bool RepaintFrame(std::optional<bool> hover = std::nullopt, std::optional<bool> focused = std::nullopt);

 private:
  LRESULT HandleOwn(const Message& m);
  LRESULT OnComboListDrawing(const Message& m);
  LRESULT OnFocus(const Message& m);
  LRESULT OnPaint(const Message& m);
  LRESULT OnShowWindow(const Message& m);
  LRESULT OnWindowPosChanged(const Message& m);
  LRESULT OnNcPaint(const Message& m);
  LRESULT OnNcMouseMove(const Message& m);
  LRESULT OnNcButtonDown(const Message& m);
  LRESULT OnNcMouseLeave(const Message& m);
  LRESULT OnKey(const Message& m);
  LRESULT OnScroll(const Message& m);
  LRESULT OnMouseWheel(const Message& m);
  LRESULT OnMouseMove(const Message& m);
  LRESULT OnMouseLeave(const Message& m);

  bool ShowsBand() const;
  // Draws the band on the control's window; false when there is nothing to draw.
  bool DrawFrame() const;
  bool HasVOverlay() const;
  bool HasHOverlay() const;
  void RepaintOverlays(int part);
  // Only the overlays whose bar changed since their last picture.
  void RefreshOverlays(int part);
  void ClearHotPart();

  bool focused_ = false;
  bool hovered_ = false;
  int hotPart_ = kScrollHotNone;
  // The band's look RepaintFrame asked for, used by the paint it causes.
  std::optional<bool> requestedHover_;
  std::optional<bool> requestedFocus_;
};

// Skins the list-type controls among the direct children of `parent` (and the
// lists of its simple combo boxes) that `record` does not hold yet.
void SkinListControls(SkinnedWindow& record, HWND parent);

LRESULT CALLBACK ListWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has a skinned list-type control repaint its border band (its frame) now;
// `hover` and `focused` default to the skin's state. False when there is
// nothing to draw (not such a control, or one that shows nothing of the skin).
bool PaintListFrame(HWND control, std::optional<bool> hover = std::nullopt, std::optional<bool> focused = std::nullopt);

// The skin of a skinned list-type control, null when the window is not one.
ListControlSkin* FindListControlSkin(HWND control);

}  // namespace corvelle
