#include "controls/edit_skin.h"

#include <memory>
#include <vector>

#include "controls/combo_box_skin.h"
#include "controls/window_picture.h"

#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

using EditMessage = ControlMessage<EditEntry>;

constexpr int kEditHotKind = 1;
constexpr COLORREF kDisabledText = 0x606060;

bool ClassIs(HWND window, const char* name) {
  char buffer[64] = {};
  return GetClassNameA(window, buffer, sizeof buffer) > 0 && lstrcmpiA(buffer, name) == 0;
}

LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }

EditEntry* EntryOf(HWND edit) { return ControlEntryOfAs<EditEntry>(edit); }

// Draws the band on the box's window (from its own paints); false when
// there is nothing to draw.
bool DrawEditFrame(HWND edit);

// Repaints the overlays of the scroll bars the box shows; with `onlyChanged`
// only those whose bar moved, resized or scrolled since their last picture.
void RepaintOverlays(const EditMessage& m, bool onlyChanged = false) {
  if (m.entry == nullptr) return;
  const LONG_PTR style = StyleOf(m.hwnd);
  if (m.entry->vScrollOverlay != nullptr && (style & WS_VSCROLL)) {
    onlyChanged ? RefreshVScrollOverlay(m.hwnd, kScrollHotNone) : PaintVScrollOverlay(m.hwnd, kScrollHotNone);
  }
  if (m.entry->hScrollOverlay != nullptr && (style & WS_HSCROLL)) {
    onlyChanged ? RefreshHScrollOverlay(m.hwnd, kScrollHotNone) : PaintHScrollOverlay(m.hwnd, kScrollHotNone);
  }
}

LRESULT PassOnThenRepaintOverlays(const EditMessage& m, bool onlyChanged) {
  const LRESULT result = m.PassOn();
  RepaintOverlays(m.Again(), onlyChanged);
  return result;
}

void DeleteHandleProp(HWND window, const char* name) {
  if (HGDIOBJ object = reinterpret_cast<HGDIOBJ>(ReadProp(window, name))) DeleteObject(object);
  RemoveWindowProperty(window, name);
}

// The text area (client area) in window coordinates.
RECT TextAreaInWindow(HWND edit) {
  RECT outer{};
  RECT client{};
  GetWindowRect(edit, &outer);
  GetClientRect(edit, &client);
  POINT origin{0, 0};
  ClientToScreen(edit, &origin);
  const int left = origin.x - outer.left;
  const int top = origin.y - outer.top;
  return RECT{left, top, left + client.right, top + client.bottom};
}

// The box's scroll bar rectangles in window coordinates (empty when absent).
void ScrollBarsInWindow(HWND edit, RECT* vertical, RECT* horizontal) {
  *vertical = RECT{};
  *horizontal = RECT{};
  RECT outer{};
  GetWindowRect(edit, &outer);
  const LONG_PTR style = StyleOf(edit);
  const struct {
    LONG_PTR style;
    LONG object;
    RECT* out;
  } bars[] = {{WS_VSCROLL, OBJID_VSCROLL, vertical}, {WS_HSCROLL, OBJID_HSCROLL, horizontal}};
  for (const auto& bar : bars) {
    if (!(style & bar.style)) continue;
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(edit, bar.object, &info)) continue;
    OffsetRect(&info.rcScrollBar, -outer.left, -outer.top);
    *bar.out = info.rcScrollBar;
  }
}

void DrawOutline(Graphics& g, Argb colour, float x, float y, float w, float h) {
  Pen pen(colour, 1.0f);
  g.DrawRectangle(pen, x, y, w, h);
}

// The band between the window edge and the text area: opaque white with the
// outline the box's border, focus and hover ask for.
void DrawBand(HDC surface, HWND edit, int width, int height, const RECT& text, bool focused, bool hover) {
  // Plain GDI fills exactly as the image library clears, without the
  // library's box-sized scratch buffer on every paint.
  UniqueRegion band(CreateRectRgn(0, 0, width, height));
  UniqueRegion inside(CreateRectRgnIndirect(&text));
  if (band && inside) CombineRgn(band.get(), band.get(), inside.get(), RGN_XOR);
  FillRgn(surface, band.get(), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const int border = EditBorderType(edit);
  if (border == 0) return;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const COLORREF theme = static_cast<COLORREF>(SkinEngine().themeColour);
  // The outlines lie on the outer two rings of pixels.
  DrawAlongEdges(surface, RECT{0, 0, width, height}, 3, [&](Graphics& g) {
    if (hover && border == 2) {
      DrawOutline(g, ToArgb(0xFFFFFF, 60), 0, 0, w - 1, h - 1);
      DrawOutline(g, ToArgb(theme, 90), 0, 0, w - 1, h - 1);
      DrawOutline(g, ToArgb(theme, 180), 1, 1, w - 3, h - 3);
    } else {
      DrawOutline(g, focused ? ToArgb(theme, 180) : ToArgb(0x000000, 80), 0, 0, w - 1, h - 1);
    }
  });
}

// --- message handlers --------------------------------------------------------

LRESULT OnDestroy(const EditMessage& m) {
  DeleteHandleProp(m.hwnd, prop::kBackgroundBrush);
  DeleteHandleProp(m.hwnd, prop::kBackgroundBitmap);
  return m.PassOn();
}

// The box is going: its overlays go with it (they would otherwise outlive it
// in a parent that stays), and its entry no longer names it.
LRESULT OnNcDestroy(const EditMessage& m) {
  const WNDPROC previous = SavedWindowProc(m.hwnd, prop::kOldProc);
  RestoreWindowProc(m.hwnd, &EditWndProc, previous, prop::kOldProc);
  if (m.entry != nullptr) {
    DestroyScrollOverlays(*m.entry);
    m.entry->hwnd = nullptr;
    m.entry->oldWndProc = nullptr;
    m.entry->focused = false;
    m.entry->mouseDown = false;
    m.record->hotControl.Forget(m.hwnd);
  }
  UnlinkControlEntry(m.hwnd);
  for (const char* name : {prop::kTextColour, prop::kDisabledTextColour}) RemoveWindowProperty(m.hwnd, name);
  return CallPreviousWindowProc(previous, m.hwnd, m.message, m.wParam, m.lParam);
}

LRESULT OnMouseMove(const EditMessage& m) {
  if (m.entry == nullptr) return m.PassOn();
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m.hwnd, 0};
  TrackMouseEvent(&track);
  SkinRecord& r = *m.record;
  const HWND parent = GetParent(m.hwnd);
  if (!(r.hotControl.Is(m.hwnd, kEditHotKind) && r.hotControl.Parent() == parent)) {
    PaintEditFrame(m.hwnd, m.entry->focused, true);
    r.hotControl.Set(m.hwnd, kEditHotKind, parent);
  }
  // A drag selection may scroll the text.
  return PassOnThenRepaintOverlays(m, !m.entry->mouseDown);
}

LRESULT OnMouseLeave(const EditMessage& m) {
  if (m.entry != nullptr) {
    m.record->hotControl.Clear();
    PaintEditFrame(m.hwnd, m.entry->focused, false);
  }
  return m.PassOn();
}

LRESULT OnPlacementChanged(const EditMessage& m) {
  SyncScrollOverlays(m.hwnd);
  return m.PassOn();
}

LRESULT OnWindowPosChanging(const EditMessage& m) {
  NoteParentContainerMoved(m.hwnd);
  return m.PassOn();
}

LRESULT OnWindowPosChanged(const EditMessage& m) {
  SyncScrollOverlays(m.hwnd);
  return PassOnThenRepaintOverlays(m, true);
}

LRESULT OnPaint(const EditMessage& m) {
  DrawEditFrame(m.hwnd);
  const LRESULT result = m.PassOn();
  WindowDcScope dc(m.hwnd);
  if (dc) CommitControlImage(m.hwnd, dc.Dc(), false);
  return result;
}

LRESULT OnSetFocus(const EditMessage& m) {
  if (m.entry != nullptr) m.entry->focused = true;
  const LRESULT result = m.PassOn();
  // The focus outline shows at once, also when the focus came by keyboard.
  if (m.entry != nullptr) PaintEditFrame(m.hwnd, true, false);
  return result;
}

LRESULT OnKillFocus(const EditMessage& m) {
  if (m.entry != nullptr) {
    m.entry->focused = false;
    if (ClassIs(GetParent(m.hwnd), "ComboBox")) {
      PaintEditFrame(m.hwnd, false, false);
    } else {
      InvalidateRect(m.hwnd, nullptr, TRUE);
    }
  }
  return m.PassOn();
}

LRESULT OnButtonDown(const EditMessage& m) {
  if (m.entry != nullptr) m.entry->mouseDown = true;
  return PassOnThenRepaintOverlays(m, true);
}

LRESULT OnButtonUp(const EditMessage& m) {
  if (m.entry != nullptr) m.entry->mouseDown = false;
  return PassOnThenRepaintOverlays(m, true);
}

// Repaints one overlay after a scroll message; a thumb being dragged is
// drawn where the mouse has taken it.
void RepaintAfterScroll(const EditMessage& m, bool horizontal) {
  if (m.entry == nullptr || (horizontal ? m.entry->hScrollOverlay : m.entry->vScrollOverlay) == nullptr) return;
  if (LOWORD(m.wParam) == SB_THUMBTRACK) {
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_TRACKPOS;
    const bool known = GetScrollInfo(m.hwnd, horizontal ? SB_HORZ : SB_VERT, &scroll) != FALSE;
    PaintScrollOverlayTracking(m.hwnd, horizontal, known ? scroll.nTrackPos : HIWORD(m.wParam));
  } else if (horizontal) {
    PaintHScrollOverlay(m.hwnd, kScrollHotNone);
  } else {
    PaintVScrollOverlay(m.hwnd, kScrollHotNone);
  }
}

LRESULT OnVScroll(const EditMessage& m) {
  if (ClassIs(m.hwnd, "RichEdit20A")) {
    RepaintAfterScroll(m, false);
    return m.PassOn();
  }
  const LRESULT result = m.PassOn();
  RepaintAfterScroll(m.Again(), false);
  return result;
}

LRESULT OnHScroll(const EditMessage& m) {
  const LRESULT result = m.PassOn();
  RepaintAfterScroll(m.Again(), true);
  return result;
}

LRESULT OnNcPaint(const EditMessage& m) {
  // Without a skinned window behind it the box keeps its system frame.
  if (!DrawEditFrame(m.hwnd)) return m.PassOn();
  return DefWindowProcA(m.hwnd, WM_NCPAINT, static_cast<WPARAM>(-1), m.lParam);
}

LRESULT OnNcMouseMove(const EditMessage& m) {
  if (m.entry != nullptr) {
    // The hot look needs to hear when the mouse leaves the scroll bars.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, m.hwnd, 0};
    TrackMouseEvent(&track);
    const LONG_PTR style = StyleOf(m.hwnd);
    if (m.entry->vScrollOverlay != nullptr && (style & WS_VSCROLL)) {
      RefreshVScrollOverlay(m.hwnd, HitTestVScroll(m.hwnd, m.lParam));
    }
    if (m.entry->hScrollOverlay != nullptr && (style & WS_HSCROLL)) {
      RefreshHScrollOverlay(m.hwnd, HitTestHScroll(m.hwnd, m.lParam));
    }
  }
  return m.PassOn();
}

LRESULT OnNcButtonDown(const EditMessage& m) {
  RepaintOverlays(m);
  // A press on a scroll bar returns only when the button is released.
  return PassOnThenRepaintOverlays(m, true);
}

LRESULT OnNcMouseLeave(const EditMessage& m) {
  RepaintOverlays(m);
  return m.PassOn();
}

LRESULT Dispatch(const EditMessage& m) {
  switch (m.message) {
    case WM_DESTROY: return OnDestroy(m);
    case WM_NCDESTROY: return OnNcDestroy(m);
    case WM_MOUSEMOVE: return OnMouseMove(m);
    case WM_MOUSELEAVE: return OnMouseLeave(m);
    case WM_SHOWWINDOW: return OnPlacementChanged(m);
    case WM_MOVE: return OnPlacementChanged(m);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(m);
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(m);
    case WM_PAINT: return OnPaint(m);
    case WM_SETFOCUS: return OnSetFocus(m);
    case WM_KILLFOCUS: return OnKillFocus(m);
    case WM_SETTEXT:
    case WM_KEYDOWN:
    case WM_MOUSEWHEEL: return PassOnThenRepaintOverlays(m, false);
    // Whatever else can change the text or scroll it: the thumb follows.
    case WM_CHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_SIZE:
    case WM_SETFONT:
    case WM_TIMER:
    case EM_UNDO:
    case EM_REPLACESEL:
    case EM_SCROLLCARET:
    case EM_LINESCROLL:
    case EM_SCROLL:
    case EM_SETSEL: return PassOnThenRepaintOverlays(m, true);
    case WM_LBUTTONDOWN: return OnButtonDown(m);
    case WM_LBUTTONUP: return OnButtonUp(m);
    case WM_VSCROLL: return OnVScroll(m);
    case WM_HSCROLL: return OnHScroll(m);
    case WM_NCPAINT: return OnNcPaint(m);
    case WM_NCMOUSEMOVE: return OnNcMouseMove(m);
    case WM_NCLBUTTONDOWN: return OnNcButtonDown(m);
    case WM_NCMOUSELEAVE: return OnNcMouseLeave(m);
    default: return m.PassOn();
  }
}

}  // namespace

int EditBorderType(HWND window) {
  if (window == nullptr) return 0;
  if (StyleOf(window) & WS_BORDER) return 1;
  const LONG_PTR ex = GetWindowLongPtrA(window, GWL_EXSTYLE);
  if (ex & (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME)) return 2;
  return 0;
}

void SkinEditBoxes(SkinRecord& record, HWND parent) {
  if (!SkinEngine().controlColourHandling || parent == nullptr || !IsWindow(parent)) return;
  for (HWND edit = FindWindowExA(parent, nullptr, "Edit", nullptr); edit != nullptr;
       edit = FindWindowExA(parent, edit, "Edit", nullptr)) {
    if (record.edits.Find(edit) != 0) continue;
    EditEntry* entry = &record.edits.Take(record, edit, std::make_unique<EditEntry>());
    const LONG_PTR style = StyleOf(edit);
    const bool visible = (style & WS_VISIBLE) != 0;
    if (style & WS_VSCROLL) entry->vScrollOverlay = CreateVScrollOverlay(edit, visible);
    if (style & WS_HSCROLL) entry->hScrollOverlay = CreateHScrollOverlay(edit, visible);
    // The box's own scroll-bar drawing stays under its overlays.
    if (entry->vScrollOverlay != nullptr || entry->hScrollOverlay != nullptr) {
      SetWindowLongPtrA(edit, GWL_STYLE, StyleOf(edit) | WS_CLIPSIBLINGS);
    }
    WriteProp(edit, prop::kTextColour, 0);
    WriteProp(edit, prop::kDisabledTextColour, kDisabledText);
    entry->oldWndProc = InstallWindowProc(edit, &EditWndProc, prop::kOldProc);
  }
  SkinComboBoxes(record, parent);
}

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin("EditWndProc", &EditWndProc, &Dispatch, hwnd, message, wParam, lParam, WithoutEntry::Dispatch);
}

namespace {

// Draws the band on the box's window; called from its own paints.
bool DrawEditFrame(HWND edit) {
  if (edit == nullptr || !IsWindow(edit)) return false;
  const EditEntry* entry = EntryOf(edit);
  const bool isFocused = entry != nullptr && entry->requestedFocus.value_or(entry->focused);
  const bool hover = entry != nullptr && entry->requestedHover;

  RECT outer{};
  GetWindowRect(edit, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  if (width < 1 || height < 1) return false;
  const RECT text = TextAreaInWindow(edit);
  MemorySurface surface = ComposeControlBackground(edit, RECT{0, 0, width, height});
  if (!surface) return false;
  DrawBand(surface.Dc(), edit, width, height, text, isFocused, hover);

  RECT vBar{};
  RECT hBar{};
  ScrollBarsInWindow(edit, &vBar, &hBar);
  // The text belongs to the box and the scroll bars to their overlays (which
  // store their own picture).
  const std::vector<RECT> leftOut{text, vBar, hBar};
  ShowPictureOnWindow(edit, surface.Dc(), width, height, leftOut);
  CommitPicture(edit, surface.Dc(), width, height, leftOut);
  return true;
}

}  // namespace

bool PaintEditFrame(HWND edit, std::optional<bool> focused, bool hover) {
  if (edit == nullptr || !IsWindow(edit) || FindSkinRecordFor(edit) == nullptr) return false;
  EditEntry* entry = EntryOf(edit);
  if (entry != nullptr) {
    entry->requestedFocus = focused;
    entry->requestedHover = hover;
  }
  RepaintWindowFrame(edit);
  if ((entry = EntryOf(edit)) != nullptr) {
    entry->requestedFocus.reset();
    entry->requestedHover = false;
  }
  return true;
}

}  // namespace corvelle
