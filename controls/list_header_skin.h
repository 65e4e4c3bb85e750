// Header controls (the column headers of list views, and headers placed in a
// window themselves) keep all their behaviour: clicks, divider drags, double
// clicks on a divider and column drag-and-drop are the system control's. The
// skin only draws them: each item a soft vertical gradient in the list band's
// outline colours, the item under the mouse fading into the theme colour, the
// pressed item sunk, sort arrows, the item text in the control's font with
// its alignment, dividers between items and the empty area after the last.
#pragma once

#include <windows.h>

#include "graphics/drawing_primitives.h"
#include "skin/skin_state.h"

namespace corvelle {

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// Steps of the hover fade (one per timer tick), and the tick's period.
inline constexpr int kHeaderFadeSteps = 10;
inline constexpr UINT kHeaderFadePeriod = 20;
// The fade's timer; kept clear of the identifiers the system control uses.
inline constexpr UINT_PTR kHeaderFadeTimer = 0x4846;

// How one header item is drawn.
enum class HeaderItemLook { Normal, Hover, Pressed, Disabled };

// The skin of one header control, in its record's `headers` list: the item
// under the mouse and how far its highlight has faded in, and the item the
// left mouse button went down on. Messages reach it through the header's
// procedure; everything it draws happens in the header's own paint.
class ListHeaderSkin final : public ControlEntry {
 public:
  using Message = ControlMessage<ListHeaderSkin>;

  ListHeaderSkin() = default;
  // Stops the fade's timer while the header still has it.
  ~ListHeaderSkin() override;

  // Index of the item under the mouse; -1 when none.
  int HotItem() const noexcept { return hotItem_; }
  // 0..kHeaderFadeSteps: how far the hot item's highlight has come.
  int FadeStep() const noexcept { return fadeStep_; }
  // Index of the item the left mouse button went down on and is still down
  // on (a click, not a divider drag); -1 when none.
  int PressedItem() const noexcept { return pressedItem_; }

  LRESULT Handle(const Message& m);
  // The end of the header's window (WM_NCDESTROY): the fade stops, the skin
  // lets go of the header, and the header gets its own procedure back.
  static LRESULT Close(const Message& m);

  // Composes the whole header into a new surface (empty when the header has
  // no skinned window or no size) and stores it in the window's composition
  // image.
  MemorySurface Compose();
  // One step of the hover fade; false when none runs.
  bool FadeTick();

 private:
  LRESULT OnPaint(const Message& m);
  LRESULT OnPrintClient(const Message& m);
  LRESULT OnMouseMove(const Message& m);
  LRESULT OnMouseLeave(const Message& m);
  LRESULT OnLButtonDown(const Message& m);
  LRESULT OnLButtonUp(const Message& m);
  LRESULT OnCaptureChanged(const Message& m);
  LRESULT OnTimer(const Message& m);
  LRESULT OnDestroy(const Message& m);
  LRESULT OnEnable(const Message& m);
  // Messages after which the system control shows something new (items,
  // font, enabled state): the whole header is drawn again.
  LRESULT PassOnThenRepaint(const Message& m);
  // After the system control let go of the mouse.
  LRESULT PassOnThenFollowCursor(const Message& m);

  HeaderItemLook LookOf(int item, bool disabled) const noexcept;
  // Makes `item` the hot one (-1: none), starting its fade.
  void SetHotItem(int item);
  void SetPressedItem(int item);
  // Asks for a repaint of one item's rectangle (nothing for -1).
  void InvalidateItem(int item) const;
  void StopFade() noexcept;

  int hotItem_ = -1;
  int fadeStep_ = 0;
  bool fadeRunning_ = false;
  int pressedItem_ = -1;
};

// Skins the header of every list view among the direct children of
// `parent`, and every header that is a direct child of it, into `record`'s
// `headers` list; a header already skinned is left as it is. Besides the
// engine's numbers it writes "Kj_lbID" (the position in the list) and
// "Kj_hProc" (the replaced procedure) for other code to read. Headers with a
// filter bar or check boxes, which the skin does not draw, keep the system
// look. The two sizes are the statics installer's (the table's shape) and
// unused here.
void SkinListHeaders(SkinnedWindow& record, HWND parent, int extraWidth = 0, int extraHeight = 0);

LRESULT CALLBACK ListHeaderWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The skin of a skinned header, null when the window is not one.
ListHeaderSkin* FindListHeaderSkin(HWND header);

}  // namespace corvelle
