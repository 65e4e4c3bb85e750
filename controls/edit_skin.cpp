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

using EditMessage = EditBoxSkin::Message;

constexpr int kEditHotKind = 1;
constexpr COLORREF kDisabledText = 0x606060;

bool ClassIs(HWND window, const char* name) {
  char buffer[64] = {};
  return GetClassNameA(window, buffer, sizeof buffer) > 0 && lstrcmpiA(buffer, name) == 0;
}

LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }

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

// A box keeps the skin's procedure until its end, also after its record (and
// the skin with it) went first.
LRESULT Dispatch(const EditMessage& m) {
  if (m.message == WM_NCDESTROY) return EditBoxSkin::Close(m);
  if (m.entry == nullptr) return EditBoxSkin::HandleUnskinned(m);
  return m.entry->Handle(m);
}

}  // namespace

bool EditBoxSkin::DrawFrame(HWND edit, const EditBoxSkin* skin) {
  if (edit == nullptr || !IsWindow(edit)) return false;
  const bool isFocused = skin != nullptr && skin->requestedFocus_.value_or(skin->focused_);
  const bool hover = skin != nullptr && skin->requestedHover_;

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

bool EditBoxSkin::RepaintBand(HWND edit, std::optional<bool> focused, bool hover) {
  if (edit == nullptr || !IsWindow(edit) || FindSkinnedWindowFor(edit) == nullptr) return false;
  if (EditBoxSkin* skin = FindEditBoxSkin(edit)) {
    skin->requestedFocus_ = focused;
    skin->requestedHover_ = hover;
  }
  RepaintWindowFrame(edit);
  // The frame's paint may have run anything: the skin is looked up again.
  if (EditBoxSkin* skin = FindEditBoxSkin(edit)) {
    skin->requestedFocus_.reset();
    skin->requestedHover_ = false;
  }
  return true;
}

void EditBoxSkin::RepaintOverlays(bool onlyChanged) {
  const LONG_PTR style = StyleOf(hwnd);
  if (vScrollOverlay != nullptr && (style & WS_VSCROLL)) {
    onlyChanged ? RefreshVScrollOverlay(hwnd, kScrollHotNone) : PaintVScrollOverlay(hwnd, kScrollHotNone);
  }
  if (hScrollOverlay != nullptr && (style & WS_HSCROLL)) {
    onlyChanged ? RefreshHScrollOverlay(hwnd, kScrollHotNone) : PaintHScrollOverlay(hwnd, kScrollHotNone);
  }
}

LRESULT EditBoxSkin::PassOnThenRepaintOverlays(const Message& m, bool onlyChanged) {
  const LRESULT result = m.PassOn();
  if (EditBoxSkin* after = m.Again().entry) after->RepaintOverlays(onlyChanged);
  return result;
}

void EditBoxSkin::RepaintAfterScroll(WPARAM request, bool horizontal) {
  if ((horizontal ? hScrollOverlay : vScrollOverlay) == nullptr) return;
  if (LOWORD(request) == SB_THUMBTRACK) {
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_TRACKPOS;
    const bool known = GetScrollInfo(hwnd, horizontal ? SB_HORZ : SB_VERT, &scroll) != FALSE;
    PaintScrollOverlayTracking(hwnd, horizontal, known ? scroll.nTrackPos : HIWORD(request));
  } else if (horizontal) {
    PaintHScrollOverlay(hwnd, kScrollHotNone);
  } else {
    PaintVScrollOverlay(hwnd, kScrollHotNone);
  }
}

LRESULT EditBoxSkin::Close(const Message& m) {
  for (const char* name : {prop::kTextColour, prop::kDisabledTextColour}) RemoveWindowProperty(m.hwnd, name);
  return CloseControlSkin(m, [](EditBoxSkin& skin) {
    DestroyScrollOverlays(skin);
    skin.focused_ = false;
    skin.mouseDown_ = false;
  });
}

LRESULT EditBoxSkin::OnDestroy(const Message& m) {
  DeletePropertyObject(m.hwnd, prop::kBackgroundBrush);
  DeletePropertyObject(m.hwnd, prop::kBackgroundBitmap);
  return m.PassOn();
}

LRESULT EditBoxSkin::OnPaint(const Message& m) {
  DrawFrame(m.hwnd, m.entry);
  const LRESULT result = m.PassOn();
  WindowDcScope dc(m.hwnd);
  if (dc) CommitControlImage(m.hwnd, dc.Dc(), false);
  return result;
}

LRESULT EditBoxSkin::OnNcPaint(const Message& m) {
  // Without a skinned window behind it the box keeps its system frame.
  if (!DrawFrame(m.hwnd, m.entry)) return m.PassOn();
  return DefWindowProcA(m.hwnd, WM_NCPAINT, static_cast<WPARAM>(-1), m.lParam);
}

LRESULT EditBoxSkin::OnMouseMove(const Message& m) {
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m.hwnd, 0};
  TrackMouseEvent(&track);
  SkinnedWindow& r = *m.record;
  const HWND parent = GetParent(m.hwnd);
  if (!(r.Hot().Is(m.hwnd, kEditHotKind) && r.Hot().Parent() == parent)) {
    PaintEditFrame(m.hwnd, focused_, true);
    r.Hot().Set(m.hwnd, kEditHotKind, parent);
  }
  // A drag selection may scroll the text.
  return PassOnThenRepaintOverlays(m, !mouseDown_);
}

LRESULT EditBoxSkin::OnMouseLeave(const Message& m) {
  m.record->Hot().Clear();
  PaintEditFrame(m.hwnd, focused_, false);
  return m.PassOn();
}

LRESULT EditBoxSkin::OnWindowPosChanged(const Message& m) {
  SyncScrollOverlays(m.hwnd);
  return PassOnThenRepaintOverlays(m, true);
}

LRESULT EditBoxSkin::OnSetFocus(const Message& m) {
  focused_ = true;
  const LRESULT result = m.PassOn();
  // The focus outline shows at once, also when the focus came by keyboard.
  PaintEditFrame(m.hwnd, true, false);
  return result;
}

LRESULT EditBoxSkin::OnKillFocus(const Message& m) {
  focused_ = false;
  if (ClassIs(GetParent(m.hwnd), "ComboBox")) {
    PaintEditFrame(m.hwnd, false, false);
  } else {
    InvalidateRect(m.hwnd, nullptr, TRUE);
  }
  return m.PassOn();
}

LRESULT EditBoxSkin::OnVScroll(const Message& m) {
  if (ClassIs(m.hwnd, "RichEdit20A")) {
    RepaintAfterScroll(m.wParam, false);
    return m.PassOn();
  }
  const LRESULT result = m.PassOn();
  if (EditBoxSkin* after = m.Again().entry) after->RepaintAfterScroll(m.wParam, false);
  return result;
}

LRESULT EditBoxSkin::OnHScroll(const Message& m) {
  const LRESULT result = m.PassOn();
  if (EditBoxSkin* after = m.Again().entry) after->RepaintAfterScroll(m.wParam, true);
  return result;
}

LRESULT EditBoxSkin::OnNcMouseMove(const Message& m) {
  // The hot look needs to hear when the mouse leaves the scroll bars.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, m.hwnd, 0};
  TrackMouseEvent(&track);
  const LONG_PTR style = StyleOf(m.hwnd);
  if (vScrollOverlay != nullptr && (style & WS_VSCROLL)) {
    RefreshVScrollOverlay(m.hwnd, HitTestVScroll(m.hwnd, m.lParam));
  }
  if (hScrollOverlay != nullptr && (style & WS_HSCROLL)) {
    RefreshHScrollOverlay(m.hwnd, HitTestHScroll(m.hwnd, m.lParam));
  }
  return m.PassOn();
}

LRESULT EditBoxSkin::OnNcButtonDown(const Message& m) {
  RepaintOverlays();
  // A press on a scroll bar returns only when the button is released.
  return PassOnThenRepaintOverlays(m, true);
}

LRESULT EditBoxSkin::OnNcMouseLeave(const Message& m) {
  RepaintOverlays();
  return m.PassOn();
}

LRESULT EditBoxSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_DESTROY: return OnDestroy(m);
    case WM_MOUSEMOVE: return OnMouseMove(m);
    case WM_MOUSELEAVE: return OnMouseLeave(m);
    case WM_SHOWWINDOW:
    case WM_MOVE: SyncScrollOverlays(m.hwnd); return m.PassOn();
    case WM_WINDOWPOSCHANGING: NoteParentContainerMoved(m.hwnd); return m.PassOn();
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
    case WM_LBUTTONDOWN: mouseDown_ = true; return PassOnThenRepaintOverlays(m, true);
    case WM_LBUTTONUP: mouseDown_ = false; return PassOnThenRepaintOverlays(m, true);
    case WM_VSCROLL: return OnVScroll(m);
    case WM_HSCROLL: return OnHScroll(m);
    case WM_NCPAINT: return OnNcPaint(m);
    case WM_NCMOUSEMOVE: return OnNcMouseMove(m);
    case WM_NCLBUTTONDOWN: return OnNcButtonDown(m);
    case WM_NCMOUSELEAVE: return OnNcMouseLeave(m);
    default: return m.PassOn();
  }
}

LRESULT EditBoxSkin::HandleUnskinned(const Message& m) {
  switch (m.message) {
    case WM_DESTROY: return OnDestroy(m);
    case WM_WINDOWPOSCHANGING: NoteParentContainerMoved(m.hwnd); return m.PassOn();
    case WM_PAINT: return OnPaint(m);
    case WM_NCPAINT: return OnNcPaint(m);
    default: return m.PassOn();
  }
}

int EditBorderType(HWND window) {
  if (window == nullptr) return 0;
  if (StyleOf(window) & WS_BORDER) return 1;
  const LONG_PTR ex = GetWindowLongPtrA(window, GWL_EXSTYLE);
  if (ex & (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME)) return 2;
  return 0;
}

void SkinEditBoxes(SkinnedWindow& record, HWND parent) {
  if (!SkinEngine().controlColourHandling || parent == nullptr || !IsWindow(parent)) return;
  for (HWND edit = FindWindowExA(parent, nullptr, "Edit", nullptr); edit != nullptr;
       edit = FindWindowExA(parent, edit, "Edit", nullptr)) {
    if (record.Edits().Find(edit) != 0) continue;
    EditBoxSkin& skin = record.Edits().Take(record, edit, std::make_unique<EditBoxSkin>());
    const LONG_PTR style = StyleOf(edit);
    const bool visible = (style & WS_VISIBLE) != 0;
    if (style & WS_VSCROLL) skin.vScrollOverlay = CreateVScrollOverlay(edit, visible);
    if (style & WS_HSCROLL) skin.hScrollOverlay = CreateHScrollOverlay(edit, visible);
    // The box's own scroll-bar drawing stays under its overlays.
    if (skin.vScrollOverlay != nullptr || skin.hScrollOverlay != nullptr) {
      SetWindowLongPtrA(edit, GWL_STYLE, StyleOf(edit) | WS_CLIPSIBLINGS);
    }
    WriteProp(edit, prop::kTextColour, 0);
    WriteProp(edit, prop::kDisabledTextColour, kDisabledText);
    skin.oldWndProc = InstallWindowProc(edit, &EditWndProc, prop::kOldProc);
  }
  SkinComboBoxes(record, parent);
}

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<EditBoxSkin>("EditWndProc", &EditWndProc, &Dispatch, hwnd, message, wParam, lParam,
                                     WithoutEntry::Dispatch);
}

bool PaintEditFrame(HWND edit, std::optional<bool> focused, bool hover) {
  return EditBoxSkin::RepaintBand(edit, focused, hover);
}

EditBoxSkin* FindEditBoxSkin(HWND edit) { return ControlEntryOfAs<EditBoxSkin>(edit); }

}  // namespace corvelle
