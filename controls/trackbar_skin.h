// Trackbars keep the system control's input handling; the skin draws the
// whole picture over the background behind them: a soft rounded panel, a thin
// channel, the part of the channel up to the thumb in the theme colour, the
// selection range when the trackbar has one, and a round thumb that grows
// while the mouse is over the trackbar.
#pragma once

#include <windows.h>

#include <array>

#include "graphics/nine_grid_image.h"
#include "skin/skin_state.h"

namespace corvelle {

// Everything a trackbar picture depends on; a picture is stale when the
// control's state no longer matches the one it was drawn from.
struct TrackbarLook {
  int width = 0;
  int height = 0;
  LRESULT position = 0;
  LRESULT minimum = 0;
  LRESULT maximum = 0;
  LRESULT selectionStart = 0;
  LRESULT selectionEnd = 0;
  RECT channel = {0, 0, 0, 0};
  RECT thumb = {0, 0, 0, 0};
  bool hot = false;
};
bool operator==(const TrackbarLook& a, const TrackbarLook& b);
inline bool operator!=(const TrackbarLook& a, const TrackbarLook& b) { return !(a == b); }

// Which of a trackbar skin's images is which.
enum TrackbarImage : int { kTrackbarChannelImage = 0, kTrackbarFilledImage = 1, kTrackbarThumbImage = 2 };

// The tick placement a trackbar style asks for.
int TrackbarTickPlacement(LONG_PTR style);

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one trackbar, in its record's `trackbars` list: what the
// trackbar's style asks for, whether the mouse is over it, the artwork that
// may stand in for the vector look, and what the picture on the screen was
// drawn from. Messages reach it through the trackbar's procedure.
class TrackbarSkin final : public ControlEntry {
 public:
  using Message = ControlMessage<TrackbarSkin>;

  // A trackbar of window style `style`: its orientation, tick placement and
  // whether it shows a selection range.
  explicit TrackbarSkin(LONG_PTR style) noexcept;

  bool Vertical() const noexcept { return vertical_; }
  int TickPlacement() const noexcept { return tickPlacement_; }
  bool SelectionRange() const noexcept { return selectionRange_; }
  // Whether the images are drawn instead of the vector look.
  bool UseImages() const noexcept { return useImages_; }
  // Whether the mouse is over the trackbar (its thumb is drawn larger).
  bool Hot() const noexcept { return hot_; }

  LRESULT Handle(const Message& m);
  // The end of the trackbar's window (WM_NCDESTROY): the skin lets go of it,
  // and the trackbar gets its own procedure back.
  static LRESULT Close(const Message& m);
  // Has the trackbar repaint itself now; one that is gone draws nothing.
  void Repaint();

 private:
  LRESULT OnPaint(const Message& m);
  LRESULT OnNcPaint(const Message& m);
  LRESULT OnMouseMove(const Message& m);
  LRESULT OnMouseLeave(const Message& m);
  // The system's procedure may run other messages and so end the trackbar:
  // these look the skin up again afterwards instead of using this one.
  static LRESULT PassOnThenRepaint(const Message& m);
  static LRESULT PassOnThenRepaintIfAsked(const Message& m);
  void RepaintIfChanged();
  TrackbarLook ReadLook() const;
  void PaintWhole();
  void Draw(HDC surface, const TrackbarLook& look);

  bool vertical_ = false;
  int tickPlacement_ = 1;  // 3 no ticks, 0 top/left, 2 both sides, 1 bottom/right
  bool selectionRange_ = false;
  bool hot_ = false;
  bool useImages_ = false;                 // draw `images_` instead of the vector look
  std::array<NineGridImage, 3> images_{};  // channel, filled part, thumb; empty here
  // What the last picture on the screen was drawn from.
  bool painted_ = false;
  TrackbarLook paintedLook_;
};

// Skins every "msctls_trackbar32" window that is a direct child of `parent`
// into `record`'s `trackbars` list.
void SkinTrackbars(SkinnedWindow& record, HWND parent);

LRESULT CALLBACK TrackbarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has the trackbar repaint itself now: its paint draws it afresh onto the
// screen and into its record's composition image. A trackbar that is gone
// draws nothing.
void PaintTrackbar(TrackbarSkin& skin);
// The same for a window; one that is not a skinned trackbar draws nothing.
void PaintTrackbar(HWND trackbar);

// The skin of a skinned trackbar, null when the window is not one.
TrackbarSkin* FindTrackbarSkin(HWND trackbar);

}  // namespace corvelle
