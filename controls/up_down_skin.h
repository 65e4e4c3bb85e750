// Up-down controls keep the system control's input handling (its clicks,
// auto-repeat timer, keyboard and buddy updates); the skin draws the two
// arrows as small push-button bodies with an arrow glyph over the background
// behind the control: a hover look that fades in per arrow, a pressed look
// while the mouse holds an arrow, and a greyed look when disabled.
#pragma once

#include <windows.h>

#include "graphics/drawing_primitives.h"
#include "skin/skin_state.h"

namespace corvelle {

// The two arrows of an up-down control. Up increments: the top arrow, or the
// right one of a UDS_HORZ control.
enum class UpDownArrow : int { None = 0, Up = 1, Down = 2 };

// The arrow's part of the control's client area; empty for None.
RECT UpDownArrowRect(HWND upDown, UpDownArrow arrow);
// The arrow under `point` (client coordinates); None outside both.
UpDownArrow UpDownArrowAt(HWND upDown, POINT point);

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one up-down control, in its record's `upDowns` list: which
// arrow the mouse is over and which one it holds, the hover fade, and the
// picture on the screen the fade blends from. Messages reach it through
// UpDownWndProc.
class UpDownSkin final : public ControlEntry {
 public:
  using Message = ControlMessage<UpDownSkin>;

  UpDownSkin() noexcept = default;

  UpDownArrow HotArrow() const noexcept { return hot_; }
  // The arrow the left mouse button went down on and still holds.
  UpDownArrow PressedArrow() const noexcept { return pressed_; }
  // The hover fade's step (1..9 while it runs); 0 when none runs.
  int FadeStep() const noexcept { return fadeStep_; }

  LRESULT Handle(const Message& m);
  // The end of the control's window (WM_NCDESTROY): the skin lets go of it,
  // and the control gets its own procedure back.
  static LRESULT Close(const Message& m);

 private:
  LRESULT OnPaint(const Message& m);
  LRESULT OnMouseMove(const Message& m);
  LRESULT OnMouseLeave(const Message& m);
  LRESULT OnLButtonDown(const Message& m);
  LRESULT OnRelease(const Message& m);
  LRESULT OnTimer(const Message& m);
  LRESULT OnDestroy(const Message& m);
  // The system's procedure may run other messages and so end the control:
  // these look the skin up again afterwards instead of using this one.
  static LRESULT PassOnThenRepaint(const Message& m);

  // The mouse is over `arrow` now; a newly hot arrow fades its look in.
  void Hover(UpDownArrow arrow);
  void Repaint();
  void Paint(HDC paintDc);
  // The look of both arrows over the background already in `surface`.
  void Draw(HDC surface, const RECT& client) const;
  UINT ArrowState(UpDownArrow arrow, bool enabled) const;
  void StartFade();
  void StopFade() noexcept;

  UpDownArrow hot_ = UpDownArrow::None;
  UpDownArrow pressed_ = UpDownArrow::None;
  int fadeStep_ = 0;
  bool blendDue_ = false;  // the next paint blends one more step of the fade
  // The picture on the screen now, which a fade blends the new look into.
  MemorySurface shown_;
  SIZE shownSize_ = {0, 0};
};

// The timer of an up-down's hover fade; kept clear of the identifiers the
// system control uses for its auto-repeat.
inline constexpr UINT_PTR kUpDownFadeTimer = 0x5544;

// Skins every "msctls_updown32" window that is a direct child of `parent`
// into `record`'s `upDowns` list. The two sizes the dispatch hands every
// installer are not used.
void SkinUpDowns(SkinnedWindow& record, HWND parent, int extraWidth = 0, int extraHeight = 0);

LRESULT CALLBACK UpDownWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The skin of a skinned up-down control, null when the window is not one.
UpDownSkin* FindUpDownSkin(HWND upDown);

}  // namespace corvelle
