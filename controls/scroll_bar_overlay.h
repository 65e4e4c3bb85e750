// Drawn scroll bars: a small window laid over each system scroll bar of a
// skinned control shows the skinned look, while the mouse still reaches the
// real scroll bar underneath, which keeps all of its behaviour.
#pragma once

#include <windows.h>

#include <optional>

#include "graphics/image.h"

namespace corvelle {

// Hot part codes: what the painters draw hot and what the hit tests report.
enum ScrollHotPart : int {
  kScrollHotNone = 0,
  kScrollHotThumb = 1,
  kScrollHotFirstArrow = 3,
  kScrollHotSecondArrow = 4,
};

// Zones in overlay coordinates, rewritten by every repaint; bounds inclusive.
struct ScrollZones {
  RECT firstArrow{};
  RECT secondArrow{};
  RECT thumb{};
};

// What the geometry of one scroll bar looked like at its last repaint, so a
// repaint can be skipped when nothing changed.
struct ScrollBarSnapshot {
  RECT bar{};
  int thumbTop = 0;
  int thumbBottom = 0;
  DWORD state = 0;
  int hot = 0;
  bool painted = false;
};

// The look a repaint of an overlay was asked for, used by the paint it causes.
struct ScrollOverlayRequest {
  int hot = kScrollHotNone;
  std::optional<int> trackPosition;  // where a drag has taken the thumb
};

// The arrow buttons' chevrons, each decoded by the first paint that draws it
// and kept for the next ones (a decode costs more than the drawing).
struct ScrollChevrons {
  Image left;
  Image right;
  Image up;
  Image down;
};

// The overlay part of a scrolling control's list entry. Entry types of the
// control skins derive from it next to ControlEntry.
struct ScrollOverlays {
  HWND vScrollOverlay = nullptr;
  HWND hScrollOverlay = nullptr;
  ScrollZones vScrollZones;
  ScrollZones hScrollZones;
  ScrollBarSnapshot vPainted;
  ScrollBarSnapshot hPainted;
  ScrollOverlayRequest vRequest;
  ScrollOverlayRequest hRequest;
  ScrollChevrons chevrons;
};

// The overlays of a skinned control: from the `edits` list for "Edit" and
// "RichEdit20A" windows, from `scrollables` otherwise. Null when the control
// has no valid entry.
ScrollOverlays* FindScrollOverlays(HWND control);

// Creates the overlay of the control's vertical (horizontal) scroll bar as a
// child of the control's parent; placed on the bar when `visible`, else hidden.
HWND CreateVScrollOverlay(HWND control, bool visible);
HWND CreateHScrollOverlay(HWND control, bool visible);

LRESULT CALLBACK ScrollOverlayWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has the overlay of the control's vertical (horizontal) scroll bar repaint
// itself now with `hot` (a ScrollHotPart) drawn hot.
void PaintVScrollOverlay(HWND control, int hot);
void PaintHScrollOverlay(HWND control, int hot);
// Repaints with the thumb where a drag has taken it (`position` in the bar's
// range), while the bar itself still holds the position before the drag.
void PaintScrollOverlayTracking(HWND control, bool horizontal, int position);
// The same, but only when the bar or the hot part changed since the last repaint.
void RefreshVScrollOverlay(HWND control, int hot);
void RefreshHScrollOverlay(HWND control, int hot);

// Shows, hides and places the overlays after the control moved, was shown or
// hidden, or gained or lost a scroll style. Omitted overlays are the entry's;
// `show` (list-type controls only) forces shown (> 0) or hidden (0).
void SyncScrollOverlays(HWND control, std::optional<HWND> hOverlay = std::nullopt,
                        std::optional<HWND> vOverlay = std::nullopt, std::optional<int> show = std::nullopt);

// Hot part under a screen point packed as in a mouse message's lParam.
int HitTestVScroll(HWND control, LPARAM point);
int HitTestHScroll(HWND control, LPARAM point);

// Destroys the control's overlays (when the control itself goes).
void DestroyScrollOverlays(ScrollOverlays& overlays);

}  // namespace corvelle
