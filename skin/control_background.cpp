#include "skin/control_background.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/dib_fill.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"
#include "skin/container_state.h"
#include "skin/canvas.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

// Upper bound on ancestor walks; window trees are far shallower.
constexpr int kMaxDepth = 256;

// A null handle or a failed call gives an all-zero rectangle, so callers can calculate with the
// result without a check.
RECT WindowRectOf(HWND window) {
  RECT rect{};
  if (window != nullptr) GetWindowRect(window, &rect);
  return rect;
}

// Subtracts the offsets: with the left and top of another window it turns screen coordinates into
// ones relative to that window, so 130 against an origin of 100 becomes 30. Negated offsets go the
// other way.
RECT Offset(const RECT& rect, int dx, int dy) {
  return RECT{rect.left - dx, rect.top - dy, rect.right - dx, rect.bottom - dy};
}

// Compares without regard to case; a window whose class name cannot be read matches nothing.
bool ClassIs(HWND window, const char* name) {
  char buffer[64] = {};
  return GetClassNameA(window, buffer, sizeof buffer) > 0 && lstrcmpiA(buffer, name) == 0;
}

// The last picture of canvas `window`; null when it is none or has none.
HDC CanvasPicture(HWND window) {
  const Canvas* canvas = CanvasOf(window);
  return canvas != nullptr ? canvas->Picture() : nullptr;
}

// Whether `window` is a canvas that paints its whole client area.
bool IsWholeCanvas(HWND window) {
  const Canvas* canvas = CanvasOf(window);
  return canvas != nullptr && canvas->PaintsClientArea();
}

// Fills `shape` (a rounded rectangle on `box` with corners of `cornerSize`)
// with a translucent colour, clipped to the shape, as the image library fills
// it. The part well inside the corners is blended straight into the pixels;
// the library draws only the bands along the edges, where its rounding of the
// corners decides which pixels belong to the shape.
void FillShape(HDC dc, const GraphicsPath& shape, const RectF& box, int cornerSize, COLORREF colour, int alpha) {
  // The margin has to clear the corner arcs after the bounds have been widened. With corners of 5
  // it is 7: a box starting at x = 0 has bounds from -1 and an inner part from 6, just past the
  // arc square that ends at 5.
  const int margin = std::clamp(cornerSize, 1, 100) + 2;
  const RECT bounds{static_cast<LONG>(std::floor(box.x)) - 1, static_cast<LONG>(std::floor(box.y)) - 1,
                    static_cast<LONG>(std::ceil(box.x + box.width)) + 2,
                    static_cast<LONG>(std::ceil(box.y + box.height)) + 2};
  const RECT inner{bounds.left + margin, bounds.top + margin, bounds.right - margin, bounds.bottom - margin};
  const SolidBrush brush(ToArgb(colour, static_cast<unsigned>(alpha)));
  auto fillWithin = [&](const RECT& band) {
    if (band.right <= band.left || band.bottom <= band.top) return;
    SurfaceGraphics surface(dc, band);
    Graphics& g = surface.Get();
    g.SetClip(shape);
    g.FillPath(brush, shape);
  };
  // When the box is too small to have an inner part, or the direct blend reports failure, the
  // library fills the whole shape in one go.
  if (inner.right <= inner.left || inner.bottom <= inner.top ||
      !BlendSolidIntoDib(dc, inner, colour, static_cast<unsigned>(alpha))) {
    fillWithin(bounds);
    return;
  }
  // The four bands must not overlap each other or the inner part, because a translucent colour
  // blended twice would show as a darker or denser strip. Top and bottom take the full width, and
  // the side bands fill only the height between them.
  fillWithin(RECT{bounds.left, bounds.top, bounds.right, inner.top});
  fillWithin(RECT{bounds.left, inner.bottom, bounds.right, bounds.bottom});
  fillWithin(RECT{bounds.left, inner.top, inner.left, inner.bottom});
  fillWithin(RECT{inner.right, inner.top, bounds.right, inner.bottom});
}

// Tries the direct pixel blend first and falls back to the library when the DC's surface does not
// allow it.
void FillWhole(HDC dc, int width, int height, COLORREF colour, int alpha) {
  if (BlendSolidIntoDib(dc, RECT{0, 0, width, height}, colour, static_cast<unsigned>(alpha))) return;
  SurfaceGraphics surface(dc);
  Graphics& g = surface.Get();
  SolidBrush brush(ToArgb(colour, static_cast<unsigned>(alpha)));
  g.FillRectangle(brush, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

// The container's tint over the surface: the group box's frame area, the tab
// control's page, an inset rounded area, or the whole surface.
void FillContainer(HDC dc, int width, int height, const ContainerState& container, HWND window,
                   std::optional<int> inset, std::optional<int> corner) {
  const COLORREF colour = static_cast<COLORREF>(container.Tint());
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  GraphicsPath path(0);
  RectF box{};
  int cornerSize = 0;
  if (container.Kind() == kGroupBoxContainer) {
    box = RectF{0, 5, w, h - 6};
    cornerSize = 5;
    AddRoundedRectangle(path, box.x, box.y, box.width, box.height, cornerSize);
  } else if (ClassIs(window, WC_TABCONTROLA)) {
    const RECT page = TabPageRect(window);
    box = RectF{static_cast<float>(page.left), static_cast<float>(page.top),
                static_cast<float>(page.right - page.left - 1), static_cast<float>(page.bottom - page.top - 1)};
    cornerSize = 5;
    AddRoundedRectangle(path, box.x, box.y, box.width, box.height, cornerSize);
  } else if (inset && corner) {
    const float q = static_cast<float>(*inset);
    box = RectF{q, q, w - 2 * q, h - 2 * q};
    cornerSize = *corner;
    AddEvenRoundedRectangle(path, box.x, box.y, box.width, box.height, cornerSize);
  } else {
    FillWhole(dc, width, height, colour, container.Alpha());
    return;
  }
  FillShape(dc, path, box, cornerSize, colour, container.Alpha());
}

// Fills with the nearest skin-painted ancestor container's tint, if it has one.
void FillFromAncestorContainer(HDC dc, int width, int height, const SkinnedWindow* record, HWND control, HWND stop) {
  const ContainerState* ancestor = FindFilledContainerAncestor(record, control, stop);
  if (ancestor != nullptr && ancestor->Tint() != 0) {
    FillWhole(dc, width, height, static_cast<COLORREF>(ancestor->Tint()), ancestor->Alpha());
  }
}

// x and y are the place in the source; the target is filled from its own corner. A missing DC on
// either side leaves the target as it was.
void CopyFrom(HDC target, int width, int height, HDC source, int x, int y) {
  if (target == nullptr || source == nullptr) return;
  BitBlt(target, 0, 0, width, height, source, x, y, SRCCOPY);
}

HDC RecordBackBuffer(const SkinnedWindow* record) { return record != nullptr ? record->BackBuffer().Dc() : nullptr; }

// Background from a canvas widget's picture (steps for a canvas host owner).
void ComposeFromCanvasHost(HDC dc, int width, int height, HWND control, HWND host, const SkinnedWindow* record) {
  if (host == control) {
    const Canvas* canvas = CanvasOf(control);
    const HWND picture = canvas != nullptr ? canvas->HostAncestor() : nullptr;
    if (picture != nullptr) {
      const RECT at = RectRelativeTo(picture, control);
      CopyFrom(dc, width, height, CanvasPicture(picture), at.left, at.top);
    } else {
      const RECT at = ControlRectInWindow(control);
      CopyFrom(dc, width, height, RecordBackBuffer(FindSkinnedWindowFor(control)), at.left, at.top);
    }
    return;
  }
  const RECT at = RectRelativeTo(host, control);
  CopyFrom(dc, width, height, CanvasPicture(host), at.left, at.top);
  if (record == nullptr) record = FindSkinnedWindowFor(control);
  if (const ContainerState* self = FindContainer(record, control)) {
    FillContainer(dc, width, height, *self, control, std::nullopt, std::nullopt);
  } else {
    FillFromAncestorContainer(dc, width, height, record, control, host);
  }
}

// Background from the skinned window's back buffer under a container (or under
// no owner at all). False when no skinned window is found.
bool ComposeUnderContainer(HDC dc, int width, int height, HWND control, const SkinnedWindow* record,
                           std::optional<int> inset, std::optional<int> corner) {
  if (record == nullptr) record = FindSkinnedWindowFor(control);
  if (record == nullptr) return false;
  const RECT at = ControlRectInWindow(control);
  CopyFrom(dc, width, height, RecordBackBuffer(record), at.left, at.top);

  const ContainerState* self = FindContainer(record, control);
  if (self == nullptr) {
    FillFromAncestorContainer(dc, width, height, record, control, nullptr);
    return true;
  }
  if (self->Tint() == 0) return true;
  if (self->Kind() == kGroupBoxContainer) {
    // A group box inside a tinted container: the parent's tint shows
    // around and inside the box's rounded frame.
    HWND parent = GetParent(control);
    const ContainerState* outer = FindContainer(record, parent);
    if (outer != nullptr && !IsCanvasHost(parent) && outer->Tint() != 0) {
      const COLORREF colour = static_cast<COLORREF>(outer->Tint());
      FillWhole(dc, width, height, colour, outer->Alpha());
      const RectF box{0, 5, static_cast<float>(width), static_cast<float>(height - 6)};
      GraphicsPath frame(0);
      AddRoundedRectangle(frame, box.x, box.y, box.width, box.height, 5);
      FillShape(dc, frame, box, 5, colour, outer->Alpha());
    }
  }
  FillContainer(dc, width, height, *self, control, inset, corner);
  return true;
}

// The area inside a control's border, relative to its window rectangle: the
// client area plus scroll bars, centred.
RECT InnerArea(HWND window) {
  // Scroll bars lie outside the client area, so their measured thickness is added before centring.
  // For an outer width of 200, a client width of 179 and a bar of 17, the inner width is 196 and
  // the area runs from 2 to 198.
  const RECT outer = WindowRectOf(window);
  RECT client{};
  GetClientRect(window, &client);
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  int innerWidth = client.right - client.left;
  int innerHeight = client.bottom - client.top;
  if (style & WS_HSCROLL) {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (GetScrollBarInfo(window, OBJID_HSCROLL, &bar)) innerHeight += bar.rcScrollBar.bottom - bar.rcScrollBar.top;
  }
  if (style & WS_VSCROLL) {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (GetScrollBarInfo(window, OBJID_VSCROLL, &bar)) innerWidth += bar.rcScrollBar.right - bar.rcScrollBar.left;
  }
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const int left = static_cast<int>(std::floor((width - innerWidth) / 2.0));
  const int top = static_cast<int>(std::floor((height - innerHeight) / 2.0));
  return RECT{left, top, left + innerWidth, top + innerHeight};
}

// The client area in window coordinates as the edit-box skin takes it: a
// scroll bar counts 17 pixels and the border is equal on both sides.
RECT ClientAreaInWindowRect(HWND control) {
  const RECT outer = WindowRectOf(control);
  RECT client{};
  GetClientRect(control, &client);
  const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
  const int cw = client.right - client.left;
  const int ch = client.bottom - client.top;
  // The bar's width counts only for finding the border; the result covers the client area alone.
  // An outer width of 200 and a client width of 179 with a vertical bar give a left of (200 - 196)
  // / 2 = 2 and a right of 181.
  const int innerWidth = cw + ((style & WS_VSCROLL) ? 17 : 0);
  const int innerHeight = ch + ((style & WS_HSCROLL) ? 17 : 0);
  const int left = static_cast<int>(std::floor((outer.right - outer.left - innerWidth) / 2.0));
  const int top = static_cast<int>(std::floor((outer.bottom - outer.top - innerHeight) / 2.0));
  return RECT{left, top, left + cw, top + ch};
}

// Size limits of the area a window paints, for clipping its children.
bool PaintLimits(HWND window, int* limitWidth, int* limitHeight) {
  if (const SkinnedWindow* record = SkinnedWindowOf(window)) {
    *limitWidth = record->Repaint().PaintedWidth();
    *limitHeight = record->Repaint().PaintedHeight();
    return true;
  }
  // A canvas widget paints its whole client area.
  if (IsWholeCanvas(window)) {
    RECT client{};
    if (!GetClientRect(window, &client)) return false;
    *limitWidth = client.right - client.left;
    *limitHeight = client.bottom - client.top;
    return true;
  }
  if (const ContainerState* container = ControlEntryOfAs<ContainerState>(window)) {
    *limitWidth = container->PaintedWidth();
    *limitHeight = container->PaintedHeight();
    return true;
  }
  return false;
}

template <typename Visit>
void ForEachChild(HWND window, Visit visit) {
  // Walks the direct children in z-order, each step starting from the child before it. The visitor
  // must therefore not destroy or reorder children, or the walk would end early or skip some.
  for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child != nullptr;
       child = FindWindowExA(window, child, nullptr, nullptr)) {
    visit(child);
  }
}

void ExcludeRect(HDC dc, const RECT& rect) { ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom); }

}  // namespace

SkinnedWindow* FindSkinnedWindowFor(HWND window) {
  if (window == nullptr) return nullptr;
  if (SkinnedWindow* own = SkinnedWindowOf(window)) return own;
  const HWND root = GetAncestor(window, GA_ROOTOWNER);
  HWND current = window;
  for (int depth = 0; depth < kMaxDepth && current != nullptr && current != root; ++depth) {
    current = GetParent(current);
    if (current == nullptr) break;
    if (SkinnedWindow* record = SkinnedWindowOf(current)) return record;
  }
  return nullptr;
}

SkinnedWindow* OwningSkinnedWindow(HWND control) {
  if (const ControlEntry* entry = ControlEntryOf(control)) return entry->owner;
  return FindSkinnedWindowFor(control);
}

void WriteOwnerNumber(HWND window) {
  const SkinnedWindow* record = FindSkinnedWindowFor(window);
  WriteProp(window, prop::kOwnerId, record != nullptr ? record->Number() : 0);
}

ContainerState* FindContainer(const SkinnedWindow* record, HWND window) {
  if (record == nullptr || window == nullptr) return nullptr;
  ContainerState* entry = ControlEntryOfAs<ContainerState>(window);
  return entry != nullptr && entry->owner == record ? entry : nullptr;
}

ContainerState* FindFilledContainerAncestor(const SkinnedWindow* record, HWND window, HWND stop) {
  if (record == nullptr || window == nullptr) return nullptr;
  HWND current = GetParent(window);
  for (int depth = 0; depth < kMaxDepth && current != nullptr && current != stop; ++depth) {
    ContainerState* entry = FindContainer(record, current);
    if (entry != nullptr && entry->SkinPaints()) return entry;
    current = GetParent(current);
  }
  return nullptr;
}

void NoteParentContainerMoved(HWND control) {
  const HWND parent = control != nullptr ? GetParent(control) : nullptr;
  if (parent == nullptr || IsWholeCanvas(parent)) return;
  if (ContainerState* container = ControlEntryOfAs<ContainerState>(parent)) container->SetParentMoved(true);
}

BackgroundOwner FindBackgroundOwner(HWND window) {
  BackgroundOwner owner;
  if (window == nullptr) return owner;
  if (IsCanvasHost(window)) {
    owner.kind = BackgroundOwnerKind::CanvasHost;
    owner.canvasHost = window;
    return owner;
  }
  if (SkinnedWindow* record = SkinnedWindowOf(window)) {
    owner.kind = BackgroundOwnerKind::SkinnedWindow;
    owner.record = record;
    return owner;
  }
  HWND ancestor = GetParent(window);
  for (int depth = 0; depth < kMaxDepth && ancestor != nullptr; ++depth, ancestor = GetParent(ancestor)) {
    if (IsCanvasHost(ancestor)) {
      owner.kind = BackgroundOwnerKind::CanvasHost;
      owner.canvasHost = ancestor;
      return owner;
    }
    if (SkinnedWindow* record = SkinnedWindowOf(ancestor)) {
      owner.kind = BackgroundOwnerKind::SkinnedWindow;
      owner.record = record;
      return owner;
    }
    ContainerState* container = ControlEntryOfAs<ContainerState>(ancestor);
    if (container == nullptr || container->owner == nullptr) continue;
    if (const HWND picture = container->CanvasAncestor()) {
      owner.kind = BackgroundOwnerKind::CanvasHost;
      owner.canvasHost = picture;
    } else {
      owner.kind = BackgroundOwnerKind::Container;
      owner.record = container->owner;
      owner.container = container;
    }
    return owner;
  }
  return owner;
}

RECT ControlRectInWindow(HWND control) {
  // A skinned window is not a control inside itself.
  if (control == nullptr || SkinnedWindowOf(control) != nullptr) return RECT{};
  const SkinnedWindow* record = FindSkinnedWindowFor(control);
  if (record == nullptr) return RECT{};
  const RECT window = WindowRectOf(record->Window());
  return Offset(WindowRectOf(control), window.left, window.top);
}

RECT ClientRectInWindow(HWND control) {
  const SkinnedWindow* record = FindSkinnedWindowFor(control);
  if (record == nullptr) return RECT{};
  const RECT window = WindowRectOf(record->Window());
  const RECT outer = WindowRectOf(control);
  const RECT inner = InnerArea(control);
  return RECT{outer.left - window.left + inner.left, outer.top - window.top + inner.top,
              outer.right - window.left - inner.left, outer.bottom - window.top - inner.top};
}

RECT RectRelativeTo(HWND reference, HWND control) {
  const RECT origin = WindowRectOf(reference);
  return Offset(WindowRectOf(control), origin.left, origin.top);
}

// Relative to the parent's client area, as a DC of the parent expects it. Without a parent the
// rectangle stays in screen coordinates.
RECT ChildRectInParent(HWND window) {
  const RECT rect = WindowRectOf(window);
  POINT origin{0, 0};
  if (HWND parent = GetParent(window)) ClientToScreen(parent, &origin);
  return Offset(rect, origin.x, origin.y);
}

RECT TabPageRect(HWND tab) {
  RECT client{};
  GetClientRect(tab, &client);
  const int rows = static_cast<int>(SendMessageA(tab, TCM_GETROWCOUNT, 0, 0));
  // The first tab stands for the size of every row. With one row of tabs 20 high in a client area
  // of 300 by 200, the page is 21 to 200 for tabs on top and 0 to 179 for tabs at the bottom.
  RECT item{};
  SendMessageA(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  const int tabHeight = item.bottom - item.top;
  const int tabWidth = item.right - item.left;
  const LONG_PTR style = GetWindowLongPtrA(tab, GWL_STYLE);
  const bool vertical = (style & TCS_VERTICAL) != 0;
  const bool bottomOrRight = (style & TCS_BOTTOM) != 0;  // TCS_RIGHT has the same bit
  // The combined case has to come first, since each of the two tests below would also accept it.
  // Vertical tabs stack their rows sideways, so the tab's width counts there instead of its
  // height.
  if (vertical && bottomOrRight) return RECT{0, 0, client.right - rows * tabWidth - 1, client.bottom};
  if (bottomOrRight) return RECT{0, 0, client.right, client.bottom - rows * tabHeight - 1};
  if (vertical) return RECT{rows * tabWidth + 1, 0, client.right, client.bottom};
  return RECT{0, rows * tabHeight + 1, client.right, client.bottom};
}

bool IsClickThrough(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0; }

MemorySurface ComposeControlBackground(HWND control, const RECT& rect, std::optional<int> inset,
                                       std::optional<int> corner) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  MemorySurface surface(RECT{0, 0, width, height});
  HDC dc = surface.Dc();
  if (dc == nullptr) return {};

  const BackgroundOwner owner = FindBackgroundOwner(control);
  switch (owner.kind) {
    case BackgroundOwnerKind::SkinnedWindow: {
      const RECT at = ControlRectInWindow(control);
      CopyFrom(dc, width, height, RecordBackBuffer(owner.record), at.left + rect.left, at.top + rect.top);
      const ContainerState* self = FindContainer(owner.record, control);
      if (self != nullptr && self->Tint() != 0) FillContainer(dc, width, height, *self, control, inset, corner);
      break;
    }
    case BackgroundOwnerKind::CanvasHost:
      ComposeFromCanvasHost(dc, width, height, control, owner.canvasHost, owner.record);
      break;
    case BackgroundOwnerKind::Container:
    case BackgroundOwnerKind::None:
      if (!ComposeUnderContainer(dc, width, height, control, owner.record, inset, corner)) return {};
      break;
  }
  return surface;
}

void CommitControlImage(HWND control, HDC image, bool useOuter) {
  const SkinnedWindow* record = OwningSkinnedWindow(control);
  if (record == nullptr || image == nullptr || !record->Composition()) return;
  const RECT target = useOuter ? ControlRectInWindow(control) : ClientRectInWindow(control);
  HDC composition = record->Composition().Dc();
  ExcludeVisibleChildren(control, composition);
  BitBlt(composition, target.left, target.top, target.right - target.left, target.bottom - target.top, image, 0, 0,
         SRCCOPY);
  SelectClipRgn(composition, nullptr);
}

void RefreshFromComposition(HWND control, bool variant, HDC hdc) {
  const SkinnedWindow* record = OwningSkinnedWindow(control);
  if (record == nullptr || !record->Composition()) return;
  const RECT rect = ClientRectInWindow(control);
  const HDC given = variant ? nullptr : hdc;
  HDC dc = variant ? ExcludeChildWindowsForRefresh(control, nullptr) : ExcludeChildWindows(control, given);
  if (dc == nullptr) return;
  BitBlt(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, record->Composition().Dc(), rect.left, rect.top,
         SRCCOPY);
  if (given == nullptr) {
    ReleaseDC(control, dc);
  } else {
    SelectClipRgn(dc, nullptr);
  }
}

// The client origin shifts the outer rectangle into client coordinates: a window at 100, 100 whose
// client area starts at 108, 130 has a region starting at -8, -30. Any failed step returns false
// before anything is repainted.
bool RepaintWindowFrame(HWND window) {
  RECT outer{};
  RECT client{};
  POINT origin{0, 0};
  if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client) || !ClientToScreen(window, &origin)) {
    return false;
  }
  // The frame as a region in client coordinates: the window less its client area.
  UniqueRegion frame(
      CreateRectRgn(outer.left - origin.x, outer.top - origin.y, outer.right - origin.x, outer.bottom - origin.y));
  UniqueRegion inside(CreateRectRgnIndirect(&client));
  if (!frame || !inside || CombineRgn(frame.get(), frame.get(), inside.get(), RGN_DIFF) == ERROR) return false;
  // The region leaves the client area out, so only the frame is invalidated, and RDW_UPDATENOW has
  // it painted before the call returns.
  return RedrawWindow(window, nullptr, frame.get(), RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN) !=
         FALSE;
}

// Returns the DC it was given or, for null, one from GetDC that the caller must release. The
// exclusions stay in its clip region until the caller resets it.
HDC ExcludeChildWindows(HWND window, HDC hdc) {
  if (hdc == nullptr) hdc = GetDC(window);
  if (hdc == nullptr) return nullptr;
  int limitWidth = 0;
  int limitHeight = 0;
  const bool limited = PaintLimits(window, &limitWidth, &limitHeight);
  ForEachChild(window, [&](HWND child) {
    // Hidden children cover nothing, and click-through ones need the parent's picture beneath
    // them, so neither is cut out.
    if (!IsWindowVisible(child) || IsClickThrough(child)) return;
    RECT rect = ChildRectInParent(child);
    if (rect.left < 0) rect.left = 0;
    if (rect.top < 0) rect.top = 0;
    if (limited) {
      if (rect.right > limitWidth) rect.right = limitWidth;
      if (rect.bottom > limitHeight) rect.bottom = limitHeight;
    }
    // A child wholly beyond the limit would end up with its edges swapped: from 120 to 150 under a
    // limit of 100, right becomes 100. It is collapsed to an empty rectangle, which excludes
    // nothing.
    if (rect.right < rect.left) rect.right = rect.left;
    if (rect.bottom < rect.top) rect.bottom = rect.top;
    ExcludeRect(hdc, rect);
  });
  return hdc;
}

bool ChildWindowOver(HWND window, const RECT& area) {
  // The system's visible region of the window with and without its children
  // clipped out differ exactly where visible children are. Two cached DCs and
  // some region arithmetic cost far less than a walk through the children,
  // which asks the window system once per child.
  HDC whole = GetDCEx(window, nullptr, DCX_CACHE);
  if (whole == nullptr) return true;
  HDC clipped = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPCHILDREN);
  // Stays true unless every step below succeeds: a needless exclusion only costs time, while a
  // missed child would be painted over.
  bool over = true;
  if (clipped != nullptr) {
    // GetRandomRgn copies into a region that already exists, so empty ones are made first.
    UniqueRegion all(CreateRectRgn(0, 0, 0, 0));
    UniqueRegion outside(CreateRectRgn(0, 0, 0, 0));
    POINT origin{};
    // Both regions are in screen coordinates; the DC origin is the client area's.
    if (all && outside && GetRandomRgn(whole, all.get(), SYSRGN) == 1 &&
        GetRandomRgn(clipped, outside.get(), SYSRGN) == 1 && GetDCOrgEx(whole, &origin)) {
      const int children = CombineRgn(all.get(), all.get(), outside.get(), RGN_DIFF);
      // Negated offsets turn the client area's coordinates into screen ones, to match the regions.
      const RECT onScreen = Offset(area, -origin.x, -origin.y);
      over = children == ERROR || (children != NULLREGION && RectInRegion(all.get(), &onScreen));
    }
    ReleaseDC(window, clipped);
  }
  ReleaseDC(window, whole);
  return over;
}

// A null DC is turned away here, because ExcludeChildWindows would fetch one of its own and nobody
// would release it.
void ExcludeChildWindowsOver(HWND window, const RECT& area, HDC hdc) {
  // Exclusions of children away from the area change nothing inside it.
  if (hdc != nullptr && ChildWindowOver(window, area)) ExcludeChildWindows(window, hdc);
}

void PresentToPaintDc(HWND window, HDC paintDc, HDC buffer, const RECT& rect) {
  if (window == nullptr || paintDc == nullptr || buffer == nullptr) return;
  // The exclusions below change the clip region, and the caller's paint DC must get its own back
  // on return.
  SaveDcScope saved(paintDc);
  ExcludeChildWindowsOver(window, rect, paintDc);
  // Buffer and paint DC share the same coordinates, so one rectangle serves as both source and
  // target.
  BitBlt(paintDc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, buffer, rect.left, rect.top,
         SRCCOPY);
}

// Differs from ExcludeChildWindows in leaving some skinned children open to be drawn over and in
// not trimming rectangles to the painted size. The rule for the DC is the same: one fetched for
// null is the caller's to release.
HDC ExcludeChildWindowsForRefresh(HWND window, HDC hdc) {
  if (hdc == nullptr) hdc = GetDC(window);
  if (hdc == nullptr) return nullptr;
  ForEachChild(window, [&](HWND child) {
    if (!IsWindowVisible(child) || IsClickThrough(child)) return;
    // Skinned controls other than edit boxes paint themselves from the
    // composition image anyway.
    if (ReadProp(child, prop::kOwnerId) != 0 && !ClassIs(child, "Edit")) return;
    ExcludeRect(hdc, ChildRectInParent(child));
  });
  return hdc;
}

// GW_HWNDPREV steps towards the top of the z-order, so only siblings that can cover the window are
// visited. Those of `keptClass` are left in the clip; a null class cuts out every visible one.
void ExcludeSiblingsAbove(HWND window, HDC hdc, const char* keptClass) {
  if (window == nullptr || hdc == nullptr) return;
  for (HWND above = GetWindow(window, GW_HWNDPREV); above != nullptr; above = GetWindow(above, GW_HWNDPREV)) {
    if (!IsWindowVisible(above) || (keptClass != nullptr && ClassIs(above, keptClass))) continue;
    RECT rect{};
    GetWindowRect(above, &rect);
    // A null source window means screen coordinates, and the rectangle is passed as its two corner
    // points.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    ExcludeRect(hdc, rect);
  }
}

// Uses places in the skinned window, not in the parent's client area, so it suits a DC that holds
// the picture of the whole window. Unlike its relatives it does not fetch a DC for null.
HDC ExcludeVisibleChildren(HWND window, HDC hdc) {
  if (hdc == nullptr) return nullptr;
  ForEachChild(window, [&](HWND child) {
    if (IsWindowVisible(child) && !IsClickThrough(child)) ExcludeRect(hdc, ControlRectInWindow(child));
  });
  return hdc;
}

ControlFont ReadControlFont(HWND control) {
  ControlFont result{"宋体", 12, 0};
  const HFONT handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  // No font handle means that the control draws with the system font; the defaults above are
  // reported instead.
  if (handle == nullptr) return result;
  WindowDcScope dc(control);
  Font font;
  font.CreateFromHdc(dc.Dc(), handle);
  const float size = font.Size();
  // A size of practically zero is taken as no usable font and becomes 12; others lose their
  // fraction, so 9.75 gives 9.
  result.size = std::fabs(size) > 1e-7f ? static_cast<int>(size) : 12;
  result.style = font.Style();
  const std::string family = font.FamilyName();
  if (!family.empty()) result.family = family;
  return result;
}

HBITMAP ControlBackgroundBitmap(HWND control) {
  const SkinEngineState& engine = SkinEngine();
  if (FindSkinnedWindowFor(control) != nullptr) {
    const RECT area = ClientAreaInWindowRect(control);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    MemorySurface background = ComposeControlBackground(control, area);
    if (!background) return nullptr;
    const COLORREF colour = static_cast<COLORREF>(ReadProp(control, prop::kBackColour));
    const int alpha = static_cast<int>(ReadProp(control, prop::kBackAlpha));
    if (colour == 0 && alpha == 0) {
      FillWhole(background.Dc(), width, height, 0xFFFFFF, engine.defaultOverlayAlpha);
    } else {
      FillWhole(background.Dc(), width, height, colour, alpha);
    }
    UniqueBitmap copy = CreateDibSurface(width, height);
    UniqueMemoryDc copyDc(CreateCompatibleDC(nullptr));
    if (!copy || !copyDc) return nullptr;
    {
      SelectObjectScope select(copyDc.get(), copy.get());
      BitBlt(copyDc.get(), 0, 0, width, height, background.Dc(), 0, 0, SRCCOPY);
    }
    return copy.release();
  }

  const RECT outer = WindowRectOf(control);
  Bitmap picture;
  if (!picture.CreateEmpty(outer.right - outer.left, outer.bottom - outer.top)) return nullptr;
  {
    Graphics g;
    if (!g.CreateFromImage(picture)) return nullptr;
    g.Clear(0xFFFFFFFF);
    SolidBrush wash(ToArgb(static_cast<COLORREF>(engine.backdropColour), 30));
    g.FillRectangle(wash, 0.0f, 0.0f, static_cast<float>(outer.right - outer.left),
                    static_cast<float>(outer.bottom - outer.top));
  }
  return picture.ToGdiBitmap(0).release();
}

bool AddEvenRoundedRectangle(GraphicsPath& path, float x, float y, float width, float height, int corner) {
  // The corner is the side of the square around each arc, so the radius is half of it; it is kept
  // between 1 and 100.
  const int d = corner < 1 ? 1 : (corner > 100 ? 100 : corner);
  const float side = static_cast<float>(d);
  // Arc squares on whole pixels, all four the same size.
  const float left = static_cast<float>(static_cast<int>(x));
  const float top = static_cast<float>(static_cast<int>(y));
  // With x 3, width 94 and a corner of 8, this is 3 + 94 - 8 = 89, and the arc square ends at 97,
  // the right edge of the box.
  const float right = static_cast<float>(static_cast<int>(x + width - side));
  const float bottom = static_cast<float>(static_cast<int>(y + height - side));
  // The arcs must run clockwise from the top right, because the path joins the end of each to the
  // start of the next with a straight line, and those lines form the sides.
  path.AddArc(right, top, side, side, 270.0f, 90.0f);
  path.AddArc(right, bottom, side, side, 0.0f, 90.0f);
  path.AddArc(left, bottom, side, side, 90.0f, 90.0f);
  path.AddArc(left, top, side, side, 180.0f, 90.0f);
  path.AddLine(x + side, y, x + width - static_cast<float>(d / 2), y);
  return path.CloseFigure();
}

}  // namespace corvelle
