// The picture behind a skinned control: composed from the skinned window's
// back buffer, a container's tint or a canvas widget's picture; committed into
// the window's composition image; plus the window/rectangle look-ups and clip
// exclusions the control painters share.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "graphics/drawing_primitives.h"
#include "graphics/glow_text.h"

namespace corvelle {

class Graphics;        // graphics/gdiplus_wrappers.h
class GraphicsPath;    // graphics/gdiplus_wrappers.h
class SkinnedWindow;   // skin/skin_state.h
class ContainerState;  // skin/container_state.h

// Where a control's background comes from.
enum class BackgroundOwnerKind { None, SkinnedWindow, Container, CanvasHost };

struct BackgroundOwner {
  BackgroundOwnerKind kind = BackgroundOwnerKind::None;
  SkinnedWindow* record = nullptr;      // SkinnedWindow, Container
  ContainerState* container = nullptr;  // Container
  HWND canvasHost = nullptr;            // CanvasHost
};

// Font of a control, as the image library names it.
struct ControlFont {
  std::string family;
  int size = 12;
  int style = 0;
};

// Record of the window or of its nearest skinned ancestor; null if none.
SkinnedWindow* FindSkinnedWindowFor(HWND window);
// The record a control's picture belongs to: its skin's owner, or else the
// skinned window it is in (or is); null if none.
SkinnedWindow* OwningSkinnedWindow(HWND control);
// Writes the number of the skinned window `window` lies in (0 when none) to
// its "Hw_FuID": the mark of a part that paints itself over the skin.
void WriteOwnerNumber(HWND window);
// The entry of `window` among `record`'s containers; null if none.
ContainerState* FindContainer(const SkinnedWindow* record, HWND window);
// Nearest ancestor container of `record` (below `stop`) whose skin paints it;
// null if none.
ContainerState* FindFilledContainerAncestor(const SkinnedWindow* record, HWND window, HWND stop);
// Called by a skinned control when its position is about to change: the
// container it sits in (unless that is a canvas widget) must redraw its cached
// picture, which held the control.
void NoteParentContainerMoved(HWND control);
BackgroundOwner FindBackgroundOwner(HWND window);

RECT ControlRectInWindow(HWND control);
RECT ClientRectInWindow(HWND control);
RECT RectRelativeTo(HWND reference, HWND control);
RECT ChildRectInParent(HWND window);
RECT TabPageRect(HWND tab);
bool IsClickThrough(HWND window);

// A new 32-bit surface of `rect`'s size holding the picture behind the
// control; empty when the control has no skinned window.
MemorySurface ComposeControlBackground(HWND control, const RECT& rect, std::optional<int> inset = std::nullopt,
                                       std::optional<int> corner = std::nullopt);

// Stores a finished control picture into the owning record's composition image.
void CommitControlImage(HWND control, HDC image, bool useOuter);

// Repaints a control straight from the composition image. With `variant` the
// control's unskinned children and edit boxes are kept out and a DC of its
// own is used; otherwise every child is kept out and `hdc` is drawn into when
// given. A given hdc stays the caller's.
void RefreshFromComposition(HWND control, bool variant, HDC hdc);

// Has `window` repaint its frame (its non-client area) now, through its own
// paint; the client area is left alone. False when that cannot be asked.
bool RepaintWindowFrame(HWND window);

// Clip exclusions; a null hdc takes GetDC(window), which the caller then
// releases with ReleaseDC(window, hdc).
HDC ExcludeChildWindows(HWND window, HDC hdc);
// Whether a visible child window covers any part of `area` (client
// coordinates); true when that cannot be told.
bool ChildWindowOver(HWND window, const RECT& area);
// Clips `hdc` for drawing within `area` as ExcludeChildWindows clips it; the
// children are only looked at when one of them covers part of the area.
void ExcludeChildWindowsOver(HWND window, const RECT& area, HDC hdc);
// The last step of a skinned control's own paint: copies `rect` of `buffer`
// onto `paintDc`, the DC its WM_PAINT was given, with its children kept out.
void PresentToPaintDc(HWND window, HDC paintDc, HDC buffer, const RECT& rect);
HDC ExcludeChildWindowsForRefresh(HWND window, HDC hdc);
// Keeps the visible siblings above `window` in the z-order out of `hdc`, a DC
// of its client area, as WS_CLIPSIBLINGS would, without changing its style.
// Siblings of class `keptClass` (when given) are not kept out.
void ExcludeSiblingsAbove(HWND window, HDC hdc, const char* keptClass = nullptr);
HDC ExcludeVisibleChildren(HWND window, HDC hdc);

ControlFont ReadControlFont(HWND control);

// Bitmap of the picture behind the control's client area, for a pattern
// brush. The caller owns (and deletes) the returned bitmap.
HBITMAP ControlBackgroundBitmap(HWND control);

// Closed rounded rectangle with four equal corners (`corner` clamped 1..100).
bool AddEvenRoundedRectangle(GraphicsPath& path, float x, float y, float width, float height, int corner);

}  // namespace corvelle
