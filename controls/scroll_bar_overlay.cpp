#include "controls/scroll_bar_overlay.h"

#include "graphics/assets.h"
#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

constexpr int kInterpolationHighQualityBilinear = 6;
constexpr int kCompositingHighQuality = 3;
// Colours without alpha; ToArgb adds it at each use.
constexpr Argb kWhite = 0xFFFFFF;
constexpr Argb kBlack = 0x000000;

// The engine's theme colour at `alpha`.
Argb Theme(unsigned alpha) { return ToArgb(static_cast<COLORREF>(SkinEngine().themeColour), alpha); }

// Compares without regard to case. A class name longer than the buffer is cut to 63 characters,
// which still cannot equal the short names asked for here.
bool ClassIs(HWND window, const char* name) {
  char buffer[64] = {};
  return GetClassNameA(window, buffer, sizeof buffer) > 0 && lstrcmpiA(buffer, name) == 0;
}

LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }

bool BarInfo(HWND control, bool horizontal, SCROLLBARINFO* info) {
  *info = SCROLLBARINFO{};
  // GetScrollBarInfo fails unless the size is set beforehand.
  info->cbSize = sizeof *info;
  return GetScrollBarInfo(control, horizontal ? OBJID_HSCROLL : OBJID_VSCROLL, info) != FALSE;
}

// The bar's rectangle in the coordinates of the control's parent's client
// area, where the overlay lives.
RECT BarInParent(HWND control, const SCROLLBARINFO& info) {
  // The system reports the bar in screen coordinates, while a child window is placed in its
  // parent's client coordinates. With the parent's client origin at (300, 200), a bar whose left
  // edge is at 500 gets left 200.
  POINT origin{0, 0};
  if (HWND parent = GetParent(control)) ClientToScreen(parent, &origin);
  const RECT& bar = info.rcScrollBar;
  return RECT{bar.left - origin.x, bar.top - origin.y, bar.right - origin.x, bar.bottom - origin.y};
}

// Returns null when the control is gone, has no parent, or the window cannot be created. The
// caller has to keep the returned handle in the control's entry, because the drawing code looks
// the overlay up there.
HWND CreateOverlay(HWND control, bool visible, bool horizontal) {
  if (control == nullptr || !IsWindow(control)) return nullptr;
  HWND parent = GetParent(control);
  if (parent == nullptr) return nullptr;
  // Disabled, so that hit testing passes over it to the box's scroll bar
  // underneath; it also answers every hit test with HTTRANSPARENT, for
  // systems that would hand a disabled child's mouse input to its parent.
  DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_DISABLED;
  // Placeholder for an overlay that starts hidden; SyncScrollOverlays gives it its real place once
  // the control is visible.
  RECT place{0, 0, 10, 10};
  if (visible) {
    SCROLLBARINFO info;
    BarInfo(control, horizontal, &info);
    place = BarInParent(control, info);
    style |= WS_VISIBLE;
  }
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  HWND overlay = CreateWindowExA(0, "Static", "", style, place.left, place.top, width, height, parent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  if (overlay == nullptr) return nullptr;
  // The owner is written before the procedure is installed, so the first paint that reaches
  // ScrollOverlayWndProc can already find its control.
  WriteProp(overlay, prop::kOverlayOwner, reinterpret_cast<LONG_PTR>(control));
  WriteOwnerNumber(overlay);
  InstallWindowProc(overlay, &ScrollOverlayWndProc, prop::kOldProc);
  // The overlay and the control are siblings, so the overlay must stand above the control in the
  // z-order to cover the bar. The activation stays where it was.
  SetWindowPos(overlay, HWND_TOP, place.left, place.top, width, height, SWP_NOACTIVATE);
  return overlay;
}

// A rounded rectangle path (x, y, w, h, corner).
void RoundedPath(GraphicsPath& path, float x, float y, float w, float h, int corner) {
  path.Create(0);
  AddRoundedRectangle(path, x, y, w, h, corner);
}

// The callers pass two points that differ only across the bar's thickness, so the shading runs
// from one long side of the bar to the other in both orientations.
void FillGradient(Graphics& g, const GraphicsPath& path, PointF from, PointF to, Argb first, Argb second) {
  LinearGradientBrush brush(from, to, first, second);
  g.FillPath(brush, path);
}

void Outline(Graphics& g, const GraphicsPath& path, Argb colour) {
  Pen pen(colour, 1.0f);
  g.DrawPath(pen, path);
}

// An arrow button: the hot look when asked for, then the soft outline.
void DrawArrowButton(Graphics& g, float x, float y, float w, float h, bool hot, PointF from, PointF to) {
  GraphicsPath path;
  RoundedPath(path, x, y, w, h, 1);
  if (hot) {
    SolidBrush fill(ToArgb(kWhite, 180));
    g.FillPath(fill, path);
    FillGradient(g, path, from, to, Theme(20), Theme(80));
    Outline(g, path, ToArgb(kBlack, 80));
  }
  // Drawn in the hot case too, on top of the darker outline, so a hot button ends up with the
  // stronger edge.
  Outline(g, path, ToArgb(kBlack, 30));
}

// The chevron kept in `kept`, decoded from `bytes` at its first use.
const Image& Chevron(Image& kept, ByteView bytes) {
  // An image that is still empty is decoded again at its next use, and DrawChevron draws nothing
  // for it meanwhile.
  if (kept.IsEmpty()) kept.LoadFromBytes(bytes.data, bytes.size);
  return kept;
}

// `span` is the bar's thickness, `fixed` the start of the button along the bar, 15 the button's
// length and `offset` a small shift along the bar. The casts drop fractions: on a vertical bar 17
// thick, a 7 by 4 chevron with fixed 0 and offset 2 lands at x = 5 and y = 7 (from 7.5).
void DrawChevron(Graphics& g, const Image& image, bool centredX, int span, float fixed, float offset) {
  if (image.IsEmpty()) return;
  const int iw = image.Width();
  const int ih = image.Height();
  // Vertical bars centre the chevron across the bar, horizontal ones along it.
  if (centredX) {
    const int x = static_cast<int>((span - iw) / 2.0);
    const int y = static_cast<int>(fixed + (15 - ih) / 2.0 + offset);
    g.DrawImage(image, static_cast<float>(x), static_cast<float>(y));
  } else {
    const int x = static_cast<int>(fixed + (15 - iw) / 2.0 + offset);
    const int y = static_cast<int>((span - ih) / 2.0);
    g.DrawImage(image, static_cast<float>(x), static_cast<float>(y));
  }
}

// The normal look takes two passes: a gradient from faint white to the theme colour, then a white
// one that grows from clear to alpha 150 and lightens the far side. The hot look lays the theme
// gradient over an even white fill.
void DrawThumb(Graphics& g, const GraphicsPath& path, bool hot, PointF from, PointF to) {
  if (hot) {
    SolidBrush fill(ToArgb(kWhite, 100));
    g.FillPath(fill, path);
    FillGradient(g, path, from, to, Theme(20), Theme(80));
  } else {
    FillGradient(g, path, from, to, ToArgb(kWhite, 50), Theme(50));
    FillGradient(g, path, from, to, ToArgb(kWhite, 0), ToArgb(kWhite, 150));
  }
  Outline(g, path, ToArgb(kBlack, 60));
}

// Track colour of the control: its own "Kj_bjys"/"Kj_bjystmd", or white at
// the engine's overlay alpha when neither is set.
Argb TrackColour(HWND control) {
  // Only colour 0 together with alpha 0 counts as unset. Black with an alpha of 1 or more is a
  // colour of the control's own and is used as it is.
  const auto colour = static_cast<COLORREF>(ReadProp(control, prop::kBackColour));
  const auto alpha = static_cast<unsigned>(ReadProp(control, prop::kBackAlpha));
  if (colour == 0 && alpha == 0) return ToArgb(kWhite, static_cast<unsigned>(SkinEngine().defaultOverlayAlpha));
  return ToArgb(colour, alpha);
}

// Every overlay that is not the entry's horizontal one counts as vertical, also when the control
// has no entry. That case is harmless because DrawOverlay then returns before it draws.
bool IsVertical(HWND overlay, HWND control) {
  const ScrollOverlays* overlays = FindScrollOverlays(control);
  return overlays == nullptr || overlays->hScrollOverlay != overlay;
}

// Takes the thumb span as it will be drawn, including a shift by a drag, instead of the bar's own
// values in `info`. Otherwise a drag would look like an unchanged bar.
ScrollBarSnapshot SnapshotOf(const SCROLLBARINFO& info, int t0, int t1, int hot) {
  ScrollBarSnapshot snapshot;
  snapshot.bar = info.rcScrollBar;
  snapshot.thumbTop = t0;
  snapshot.thumbBottom = t1;
  snapshot.state = info.rgstate[0];
  snapshot.hot = hot;
  snapshot.painted = true;
  return snapshot;
}

// Both sides must be marked painted, so a fresh or reset snapshot differs from everything and the
// first refresh draws.
bool SameSnapshot(const ScrollBarSnapshot& a, const ScrollBarSnapshot& b) {
  return a.painted && b.painted && EqualRect(&a.bar, &b.bar) && a.thumbTop == b.thumbTop &&
         a.thumbBottom == b.thumbBottom && a.state == b.state && a.hot == b.hot;
}

// Where the thumb starts while it is dragged to `position`: the bar's own
// geometry keeps the last set position until the drag ends.
int TrackedThumbStart(HWND control, bool horizontal, const SCROLLBARINFO& info, int arrow, int position) {
  // Worked example: a bar 200 long with arrows of 17 and a thumb of 40 leaves 126 pixels of
  // travel. A range of 0 to 100 with a page of 11 has 90 as its last position. Position 45 gives
  // an offset of 45 * 126 / 90 = 63, so the thumb starts at 17 + 63 = 80.
  SCROLLINFO scroll{};
  scroll.cbSize = sizeof scroll;
  scroll.fMask = SIF_RANGE | SIF_PAGE;
  // Without a scroll range the drag cannot be converted to pixels, so the thumb stays where the
  // bar reports it.
  if (!GetScrollInfo(control, horizontal ? SB_HORZ : SB_VERT, &scroll)) return info.xyThumbTop;
  const RECT& bar = info.rcScrollBar;
  const int length = horizontal ? bar.right - bar.left : bar.bottom - bar.top;
  const int thumb = info.xyThumbBottom - info.xyThumbTop;
  const int travel = length - 2 * arrow - thumb;
  // The last reachable position, counted from nMin. A page of 0 is taken as 1, which makes the
  // range nMax - nMin.
  const int range = scroll.nMax - scroll.nMin + 1 - static_cast<int>(scroll.nPage > 0 ? scroll.nPage : 1);
  // A thumb that fills the track, or a page that covers the range, leaves nothing to move; this
  // also keeps the divisor below above zero.
  if (travel <= 0 || range <= 0) return info.xyThumbTop;
  // MulDiv holds the product in 64 bits, so large ranges do not overflow, and it rounds to the
  // nearest pixel. The clamp below keeps the thumb between the arrows when the position lies
  // outside the range.
  const int offset = MulDiv(position - scroll.nMin, travel, range);
  return arrow + (offset < 0 ? 0 : (offset > travel ? travel : offset));
}

// The bar's geometry as its overlay shows it: the arrow size (the bar's
// thickness, taken from its rectangle: some systems report the thumb's length
// in dxyLineButton) and the thumb's span, moved where a drag has taken it.
bool MeasureBar(HWND control, bool horizontal, std::optional<int> trackPosition, SCROLLBARINFO* info, int* b, int* t0,
                int* t1) {
  if (!BarInfo(control, horizontal, info)) return false;
  const RECT& bar = info->rcScrollBar;
  *b = horizontal ? bar.bottom - bar.top : bar.right - bar.left;
  *t0 = info->xyThumbTop;
  *t1 = info->xyThumbBottom;
  if (trackPosition) {
    // The end must be shifted first, while *t0 still holds the old start. Both ends move by the
    // same distance, so the thumb keeps its length.
    const int start = TrackedThumbStart(control, horizontal, *info, *b, *trackPosition);
    *t1 += start - *t0;
    *t0 = start;
  }
  return true;
}

// A handle whose window has already been destroyed counts as no overlay.
HWND OverlayOf(ScrollOverlays* overlays, bool horizontal) {
  HWND overlay = horizontal ? overlays->hScrollOverlay : overlays->vScrollOverlay;
  return overlay != nullptr && IsWindow(overlay) ? overlay : nullptr;
}

// Draws the overlay's picture as its last request asks, stores it in the
// composition image and shows it on `hdc`, the DC of the overlay's paint.
void DrawOverlay(HWND control, bool horizontal, HDC hdc) {
  ScrollOverlays* overlays = FindScrollOverlays(control);
  if (overlays == nullptr) return;
  HWND overlay = OverlayOf(overlays, horizontal);
  if (overlay == nullptr) return;
  // Filled in by PaintOverlay just before it forces the paint. For a paint the system starts by
  // itself the request is empty, so nothing is hot and the thumb stands where the bar has it.
  const ScrollOverlayRequest& request = horizontal ? overlays->hRequest : overlays->vRequest;
  const int hot = request.hot;

  RECT outer{};
  GetWindowRect(overlay, &outer);
  const int w = outer.right - outer.left;
  const int h = outer.bottom - outer.top;
  SCROLLBARINFO info;
  int b = 0;
  int t0 = 0;
  int t1 = 0;
  if (!MeasureBar(control, horizontal, request.trackPosition, &info, &b, &t0, &t1)) return;
  const bool available = info.rgstate[0] != STATE_SYSTEM_UNAVAILABLE;
  if (b < 1 || w < 1 || h < 1) return;
  ScrollBarSnapshot& painted = horizontal ? overlays->hPainted : overlays->vPainted;
  const ScrollBarSnapshot now = SnapshotOf(info, t0, t1, hot);
  // A bar with nothing to scroll has no thumb but still shows its track and arrows.
  const bool thumb = available && t1 - t0 >= 1;

  MemorySurface surface = ComposeControlBackground(overlay, RECT{0, 0, w, h});
  if (!surface) return;
  ScrollChevrons& chevrons = overlays->chevrons;
  // Recorded only when there is a surface to draw on. The earlier returns leave the old snapshot,
  // so a bar that has changed still differs from it at the next refresh.
  painted = now;
  ScrollZones& zones = horizontal ? overlays->hScrollZones : overlays->vScrollZones;
  {
    // The block ends the canvas before the DC is read below, because GDI must not use a DC that a
    // GDI+ graphics object still holds.
    SurfaceGraphics canvas(surface.Dc());
    Graphics& g = canvas.Get();
    g.SetInterpolationMode(kInterpolationHighQualityBilinear);
    g.SetCompositingQuality(kCompositingHighQuality);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float fb = static_cast<float>(b);

    if (horizontal) {
      // The arrow zones have a fixed length at either end, matching the 15 pixel buttons drawn
      // below, whatever the bar's thickness is.
      zones.firstArrow = RECT{1, 1, 17, h - 2};
      zones.secondArrow = RECT{w - 17, 1, w - 4, h - 1};
      // Thumb offsets count from the start of the bar, and they serve as overlay coordinates
      // because the overlay is placed exactly on the bar. With no thumb the zone is the single
      // point (-1, -1), outside the overlay; as bounds are inclusive, an all-zero rectangle would
      // still catch the corner pixel.
      zones.thumb = thumb ? RECT{t0, 1, t1, b + 1} : RECT{-1, -1, -1, -1};
    } else {
      zones.firstArrow = RECT{1, 1, w - 2, 17};
      zones.secondArrow = RECT{1, h - 17, w - 2, h - 1};
      zones.thumb = thumb ? RECT{1, t0, b + 1, t1} : RECT{-1, -1, -1, -1};
    }

    // Laid over the composed background, which shows through wherever the alpha is below 255.
    SolidBrush track(TrackColour(control));
    g.FillRectangle(track, 0.0f, 0.0f, fw, fh);
    LinearGradientBrush sheen(PointF{0, 0}, PointF{fw, 0}, ToArgb(kWhite, 40), ToArgb(kWhite, 80));
    g.FillRectangle(sheen, 0.0f, 0.0f, fw, fh);

    if (thumb) {
      const float f0 = static_cast<float>(t0);
      // One pixel short of the measured length, because the outline's pen also covers the far edge
      // of the path.
      const float span = static_cast<float>(t1 - t0 - 1);
      GraphicsPath path;
      if (horizontal) {
        // Centres the thumb across the overlay in case the overlay is thicker than the bar. With
        // both at 17 the thumb starts at 1 and is 14 thick.
        RoundedPath(path, f0, (fh - fb) / 2.0f + 1.0f, span, fb - 3.0f, 2);
        DrawThumb(g, path, hot == kScrollHotThumb, PointF{f0, 1}, PointF{f0, fb - 2.0f});
      } else {
        RoundedPath(path, (fw - fb) / 2.0f + 1.0f, f0, fb - 3.0f, span, 2);
        DrawThumb(g, path, hot == kScrollHotThumb, PointF{1, f0}, PointF{fb - 2.0f, f0});
      }
    }

    // The arrows of a bar that cannot scroll never look hot, although their zones remain and hit
    // tests still report them.
    const bool firstHot = available && hot == kScrollHotFirstArrow;
    const bool secondHot = available && hot == kScrollHotSecondArrow;
    if (horizontal) {
      DrawArrowButton(g, 1, 1, 15, fb - 3.0f, firstHot, PointF{1, 1}, PointF{1, fb - 2.0f});
      DrawChevron(g, Chevron(chevrons.left, assets::ArrowLeft()), false, b, 0.0f, 1.0f);
      DrawArrowButton(g, fw - 17.0f, 1, 15, fb - 3.0f, secondHot, PointF{fw - 17.0f, 1}, PointF{fw - 17.0f, fb - 2.0f});
      DrawChevron(g, Chevron(chevrons.right, assets::ArrowRight()), false, b, fw - 17.0f, 1.0f);
    } else {
      DrawArrowButton(g, 1, 1, fb - 3.0f, 15, firstHot, PointF{1, 1}, PointF{fb - 2.0f, 1});
      DrawChevron(g, Chevron(chevrons.up, assets::ArrowUp()), true, b, 0.0f, 2.0f);
      DrawArrowButton(g, 1, fh - 17.0f, fb - 3.0f, 15, secondHot, PointF{1, fh - 17.0f}, PointF{fb - 2.0f, fh - 17.0f});
      DrawChevron(g, Chevron(chevrons.down, assets::ArrowDown()), true, b, fh - 15.0f, 0.0f);
    }
  }

  CommitControlImage(overlay, surface.Dc(), false);
  // The finished picture is copied in one step, so no half-drawn state shows on the screen.
  BitBlt(hdc, 0, 0, w, h, surface.Dc(), 0, 0, SRCCOPY);
}

// Has the overlay repaint itself now with `hot` drawn hot (and the thumb where
// a drag has taken it); with `onlyWhenChanged`, only when the bar or the hot
// part changed since its last picture.
void PaintOverlay(HWND control, int hot, bool horizontal, bool onlyWhenChanged,
                  std::optional<int> trackPosition = std::nullopt) {
  // Does nothing for a control without an entry or without a living overlay of this orientation.
  ScrollOverlays* overlays = FindScrollOverlays(control);
  if (overlays == nullptr) return;
  HWND overlay = OverlayOf(overlays, horizontal);
  if (overlay == nullptr) return;
  if (onlyWhenChanged) {
    SCROLLBARINFO info;
    int b = 0;
    int t0 = 0;
    int t1 = 0;
    if (!MeasureBar(control, horizontal, trackPosition, &info, &b, &t0, &t1)) return;
    // Compares what would be drawn now with what was drawn last, which spares the costly
    // composition when, for instance, the mouse moves within the same part.
    if (SameSnapshot(horizontal ? overlays->hPainted : overlays->vPainted, SnapshotOf(info, t0, t1, hot))) return;
  }
  (horizontal ? overlays->hRequest : overlays->vRequest) = ScrollOverlayRequest{hot, trackPosition};
  // The update flag delivers WM_PAINT before the call returns, so DrawOverlay reads the request
  // before it is reset below. A hidden overlay gets no WM_PAINT and keeps its old zones and
  // snapshot.
  RedrawWindow(overlay, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The request holds for that paint only; the control may be gone by now.
  if ((overlays = FindScrollOverlays(control)) != nullptr) {
    (horizontal ? overlays->hRequest : overlays->vRequest) = ScrollOverlayRequest{};
  }
}

LRESULT OnOverlayPaint(HWND overlay) {
  // Opened before the owner is checked, so that the update region is cleared even when the control
  // is gone. Otherwise the system would keep sending WM_PAINT.
  PaintScope paint(overlay);
  const HWND control = reinterpret_cast<HWND>(ReadProp(overlay, prop::kOverlayOwner));
  if (paint && control != nullptr && IsWindow(control)) DrawOverlay(control, !IsVertical(overlay, control), paint.Dc());
  return 0;
}

LRESULT OnOverlayNcDestroy(HWND overlay, WPARAM wParam, LPARAM lParam) {
  // Read before the restore below, because the previous procedure must still receive this last
  // message of the window.
  const WNDPROC previous = SavedWindowProc(overlay, prop::kOldProc);
  RestoreWindowProc(overlay, &ScrollOverlayWndProc, previous, prop::kOldProc);
  RemoveWindowProperty(overlay, prop::kOverlayOwner);
  RemoveWindowProperty(overlay, prop::kOwnerId);
  return CallPreviousWindowProc(previous, overlay, WM_NCDESTROY, wParam, lParam);
}

// Works in screen coordinates relative to the overlay's window, and reports no part when there is
// no overlay.
int HitTest(HWND control, LPARAM point, bool horizontal) {
  const ScrollOverlays* overlays = FindScrollOverlays(control);
  if (overlays == nullptr) return kScrollHotNone;
  HWND overlay = horizontal ? overlays->hScrollOverlay : overlays->vScrollOverlay;
  if (overlay == nullptr) return kScrollHotNone;
  RECT outer{};
  if (!GetWindowRect(overlay, &outer)) return kScrollHotNone;
  // Signed: screens left of or above the primary one have negative coordinates.
  const int x = static_cast<short>(LOWORD(point)) - outer.left;
  const int y = static_cast<short>(HIWORD(point)) - outer.top;
  const ScrollZones& zones = horizontal ? overlays->hScrollZones : overlays->vScrollZones;
  auto inside = [x, y](const RECT& r) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; };
  // The arrows are tested before the thumb, and this decides shared edges. With a thumb that
  // starts at 17, a point at 17 lies in both zones and counts as the arrow.
  if (inside(zones.firstArrow)) return kScrollHotFirstArrow;
  if (inside(zones.secondArrow)) return kScrollHotSecondArrow;
  if (inside(zones.thumb)) return kScrollHotThumb;
  return kScrollHotNone;
}

void ShowOverlay(HWND overlay, bool show) {
  if (overlay == nullptr) return;
  // SW_SHOWNA shows the overlay without taking the activation away from the window in use.
  ShowWindow(overlay, show ? SW_SHOWNA : SW_HIDE);
}

void PlaceOverlay(HWND control, HWND overlay, bool horizontal) {
  if (overlay == nullptr) return;
  SCROLLBARINFO info;
  // When the bar cannot be measured the overlay keeps its last place.
  if (!BarInfo(control, horizontal, &info)) return;
  const RECT place = BarInParent(control, info);
  // Also raises the overlay again, in case the control or another sibling has come to stand above
  // it.
  SetWindowPos(overlay, HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOACTIVATE);
}

}  // namespace

ScrollOverlays* FindScrollOverlays(HWND control) {
  ControlEntry* entry = ControlEntryOf(control);
  if (entry == nullptr || entry->hwnd != control) return nullptr;
  // A cross cast: ScrollOverlays is a base beside ControlEntry, not derived from it. The result is
  // null for entry types that have no overlays.
  return dynamic_cast<ScrollOverlays*>(entry);
}

HWND CreateVScrollOverlay(HWND control, bool visible) { return CreateOverlay(control, visible, false); }

HWND CreateHScrollOverlay(HWND control, bool visible) { return CreateOverlay(control, visible, true); }

// Exceptions are stopped here because they must not pass through the system code that calls a
// window procedure. The message then counts as handled with result 0.
LRESULT CALLBACK ScrollOverlayWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    switch (message) {
      case WM_PAINT: return OnOverlayPaint(hwnd);
      case WM_NCHITTEST: return HTTRANSPARENT;
      case WM_NCDESTROY: return OnOverlayNcDestroy(hwnd, wParam, lParam);
      default: return CallPreviousWindowProc(SavedWindowProc(hwnd, prop::kOldProc), hwnd, message, wParam, lParam);
    }
  } catch (...) {
    RecordCaughtException("ScrollOverlayWndProc", message);
    return 0;
  }
}

void PaintVScrollOverlay(HWND control, int hot) { PaintOverlay(control, hot, false, false); }

void PaintHScrollOverlay(HWND control, int hot) { PaintOverlay(control, hot, true, false); }

void PaintScrollOverlayTracking(HWND control, bool horizontal, int position) {
  // Nothing is drawn hot during a drag; the position alone decides where the thumb appears.
  PaintOverlay(control, kScrollHotNone, horizontal, false, position);
}

void RefreshVScrollOverlay(HWND control, int hot) { PaintOverlay(control, hot, false, true); }

void RefreshHScrollOverlay(HWND control, int hot) { PaintOverlay(control, hot, true, true); }

// An omitted overlay means the entry's own, while one passed as null means that this overlay is
// left alone.
void SyncScrollOverlays(HWND control, std::optional<HWND> hOverlay, std::optional<HWND> vOverlay,
                        std::optional<int> show) {
  if (control == nullptr || !IsWindow(control)) return;
  const ScrollOverlays* overlays = FindScrollOverlays(control);
  HWND horizontal = hOverlay ? *hOverlay : (overlays != nullptr ? overlays->hScrollOverlay : nullptr);
  HWND vertical = vOverlay ? *vOverlay : (overlays != nullptr ? overlays->vScrollOverlay : nullptr);
  const LONG_PTR style = StyleOf(control);
  const bool visible = (style & WS_VISIBLE) != 0;
  // Edit controls ignore `show`: their overlays follow the scroll style and the control's own
  // visibility.
  const bool edit = ClassIs(control, "Edit") || ClassIs(control, "RichEdit20A");

  auto sync = [&](HWND overlay, LONG_PTR scrollStyle) {
    if (overlay == nullptr) return;
    // A bar the control does not have gets no overlay, whatever `show` asks for.
    if (!(style & scrollStyle)) {
      if (IsWindowVisible(overlay)) ShowWindow(overlay, SW_HIDE);
      return;
    }
    // A `show` of -1 means the same as leaving it out: the overlay follows the control's
    // visibility.
    if (edit || !show || *show == -1) {
      ShowOverlay(overlay, visible);
    } else {
      ShowOverlay(overlay, *show > 0);
    }
  };
  sync(vertical, WS_VSCROLL);
  sync(horizontal, WS_HSCROLL);

  // The overlays of a hidden control are not placed; this has to be called again once the control
  // is shown.
  if (!visible) return;
  if (vertical != nullptr) PlaceOverlay(control, vertical, false);
  if (horizontal != nullptr) PlaceOverlay(control, horizontal, true);
}

int HitTestVScroll(HWND control, LPARAM point) { return HitTest(control, point, false); }

int HitTestHScroll(HWND control, LPARAM point) { return HitTest(control, point, true); }

void DestroyScrollOverlays(ScrollOverlays& overlays) {
  for (HWND* overlay : {&overlays.vScrollOverlay, &overlays.hScrollOverlay}) {
    // The overlays are children of the control's parent, so they may already have been destroyed
    // along with it. DestroyWindow runs the overlay's WM_NCDESTROY before it returns, which
    // removes its properties and procedure.
    if (*overlay != nullptr && IsWindow(*overlay)) DestroyWindow(*overlay);
    *overlay = nullptr;
  }
  overlays.vScrollZones = ScrollZones{};
  overlays.hScrollZones = ScrollZones{};
  // Cleared so that overlays created later for the same entry are drawn by their first refresh.
  overlays.vPainted = ScrollBarSnapshot{};
  overlays.hPainted = ScrollBarSnapshot{};
}

}  // namespace corvelle
