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

// Which images of `TrackbarEntry::images` is which.
enum TrackbarImage : int { kTrackbarChannelImage = 0, kTrackbarFilledImage = 1, kTrackbarThumbImage = 2 };

// One skinned trackbar in its record's `trackbars` list.
struct TrackbarEntry : ControlEntry {
  bool vertical = false;
  int tickPlacement = 1;  // 3 no ticks, 0 top/left, 2 both sides, 1 bottom/right
  bool hot = false;
  bool selectionRange = false;
  bool useImages = false;                 // draw `images` instead of the vector look
  std::array<NineGridImage, 3> images{};  // channel, filled part, thumb; empty here
  // What the last picture on the screen was drawn from.
  bool painted = false;
  TrackbarLook paintedLook;
};

// The tick placement a trackbar style asks for.
int TrackbarTickPlacement(LONG_PTR style);

// Skins every "msctls_trackbar32" window that is a direct child of `parent`
// into `record`'s `trackbars` list.
void SkinTrackbars(SkinRecord& record, HWND parent);

LRESULT CALLBACK TrackbarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has the trackbar repaint itself now: its paint draws it afresh onto the
// screen and into its record's composition image. A trackbar that is gone
// draws nothing.
void PaintTrackbar(TrackbarEntry& entry);
// The same for a window; one that is not a skinned trackbar draws nothing.
void PaintTrackbar(HWND trackbar);

// The entry of a skinned trackbar, null when the window is not one.
TrackbarEntry* FindTrackbarEntry(HWND trackbar);

}  // namespace corvelle
