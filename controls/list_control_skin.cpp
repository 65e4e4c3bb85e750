#include "controls/list_control_skin.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <vector>

#include "controls/combo_box_skin.h"
#include "controls/edit_skin.h"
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

using ListMessage = ListControlSkin::Message;

constexpr int kListHotKind = 4;
constexpr LONG_PTR kListOwnerDrawFixed = 0x10;  // LBS_OWNERDRAWFIXED
constexpr COLORREF kTreeLineColour = 0x808080;
constexpr Argb kOpaqueWhite = 0xFFFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// Extended-style groups a simple combo box's list loses with its border; a
// group goes only when all its bits are there.
constexpr LONG_PTR kListEdgeGroups[] = {WS_EX_WINDOWEDGE, WS_EX_OVERLAPPEDWINDOW, WS_EX_CLIENTEDGE, WS_EX_DLGMODALFRAME,
                                        WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE};

bool ClassIs(HWND window, const char* name) {
  char buffer[64] = {};
  return GetClassNameA(window, buffer, sizeof buffer) > 0 && lstrcmpiA(buffer, name) == 0;
}

LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }

Argb Theme(unsigned alpha) { return ToArgb(static_cast<COLORREF>(SkinEngine().themeColour), alpha); }

// Adds the control to the record's list and puts the skin's procedure in front of its own.
ListControlSkin* Install(SkinnedWindow& r, HWND control, bool withOverlays) {
  ListControlSkin* entry = &r.Scrollables().Take(r, control, std::make_unique<ListControlSkin>());
  if (withOverlays) {
    // Made hidden when the bar is not there yet: the control may show it later.
    const LONG_PTR style = StyleOf(control);
    const bool visible = (style & WS_VISIBLE) != 0;
    entry->vScrollOverlay = CreateVScrollOverlay(control, visible && (style & WS_VSCROLL));
    entry->hScrollOverlay = CreateHScrollOverlay(control, visible && (style & WS_HSCROLL));
    // The control's own scroll-bar drawing stays under its overlays.
    SetWindowLongPtrA(control, GWL_STYLE, StyleOf(control) | WS_CLIPSIBLINGS);
  }
  entry->oldWndProc = InstallWindowProc(control, &ListWndProc, prop::kOldProc);
  return entry;
}

bool Taken(const SkinnedWindow& r, HWND control) {
  // A second hand-over must not put the skin in front of itself.
  return r.Scrollables().Find(control) != 0 || SavedWindowProc(control, prop::kOldProc) != nullptr;
}

void RemoveBorder(HWND list) {
  SetWindowLongPtrA(list, GWL_STYLE, StyleOf(list) & ~static_cast<LONG_PTR>(WS_BORDER));
  LONG_PTR ex = GetWindowLongPtrA(list, GWL_EXSTYLE);
  for (const LONG_PTR group : kListEdgeGroups) {
    if ((ex & group) == group) ex &= ~group;
  }
  SetWindowLongPtrA(list, GWL_EXSTYLE, ex);
  // The new frame takes effect only when the system recomputes it.
  SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

template <typename Each>
void ForEachChild(HWND parent, const char* className, Each each) {
  for (HWND child = FindWindowExA(parent, nullptr, className, nullptr); child != nullptr;
       child = FindWindowExA(parent, child, className, nullptr)) {
    each(child);
  }
}

// The client area in window coordinates.
RECT ClientInWindow(HWND control, const RECT& outer) {
  RECT client{};
  GetClientRect(control, &client);
  POINT origin{0, 0};
  ClientToScreen(control, &origin);
  OffsetRect(&client, origin.x - outer.left, origin.y - outer.top);
  return client;
}

// The control's scroll bar rectangle in window coordinates; empty without the style.
RECT BarInWindow(HWND control, const RECT& outer, bool horizontal) {
  if (!(StyleOf(control) & (horizontal ? WS_HSCROLL : WS_VSCROLL))) return RECT{};
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(control, horizontal ? OBJID_HSCROLL : OBJID_VSCROLL, &info)) return RECT{};
  RECT bar = info.rcScrollBar;
  OffsetRect(&bar, -outer.left, -outer.top);
  return bar;
}

RectF ToRectF(const RECT& rect) {
  return RectF{static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right - rect.left),
               static_cast<float>(rect.bottom - rect.top)};
}

// Asks for a leave message, keeping the hover request the control itself may
// have made (one request per window: a new one replaces the old).
void RequestLeave(HWND control, bool nonClient) {
  TRACKMOUSEEVENT current{};
  current.cbSize = sizeof current;
  current.dwFlags = TME_QUERY;
  TrackMouseEvent(&current);
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, control, HOVER_DEFAULT};
  if (nonClient) track.dwFlags |= TME_NONCLIENT;
  if (current.hwndTrack == control && (current.dwFlags & TME_HOVER)) {
    track.dwFlags |= TME_HOVER;
    track.dwHoverTime = current.dwHoverTime;
  }
  TrackMouseEvent(&track);
}

// A simple combo box's list reaches the combo box's outline and draws over
// it whenever it draws (not only when it paints): the outline comes back
// right after.
bool RedrawsItself(const ListMessage& m) {
  switch (m.message) {
    case WM_PAINT:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case LB_SETCURSEL:
    case LB_SETTOPINDEX:
    case LB_SETCARETINDEX: return true;
    case WM_MOUSEMOVE: return (m.wParam & MK_LBUTTON) != 0;
    default: return false;
  }
}

LRESULT Dispatch(const ListMessage& m) {
  // Only the end of the control's window reaches here without a skin.
  if (m.message == WM_NCDESTROY) return ListControlSkin::Close(m);
  return m.entry->Handle(m);
}

}  // namespace

// --- overlays ----------------------------------------------------------------

bool ListControlSkin::HasVOverlay() const { return vScrollOverlay != nullptr && (StyleOf(hwnd) & WS_VSCROLL); }

bool ListControlSkin::HasHOverlay() const { return hScrollOverlay != nullptr && (StyleOf(hwnd) & WS_HSCROLL); }

void ListControlSkin::RepaintOverlays(int part) {
  if (HasVOverlay()) PaintVScrollOverlay(hwnd, part);
  if (HasHOverlay()) PaintHScrollOverlay(hwnd, part);
}

void ListControlSkin::RefreshOverlays(int part) {
  if (HasVOverlay()) RefreshVScrollOverlay(hwnd, part);
  if (HasHOverlay()) RefreshHScrollOverlay(hwnd, part);
}

void ListControlSkin::ClearHotPart() {
  if (hotPart_ < 1) return;
  RepaintOverlays(kScrollHotNone);
  hotPart_ = kScrollHotNone;
}

// --- message handlers --------------------------------------------------------

LRESULT ListControlSkin::OnFocus(const Message& m) {
  focused_ = m.message == WM_SETFOCUS;
  RepaintFrame();
  return m.PassOn();
}

// The control paints its content first; the band, outside the client area,
// and the overlays follow whatever that paint changed (items added, removed
// or scrolled into view change the bars too).
LRESULT ListControlSkin::OnPaint(const Message& m) {
  const LRESULT result = m.PassOn();
  const Message after = m.Again();
  if (after.entry == nullptr) return result;
  after.entry->DrawFrame();
  after.entry->RefreshOverlays(after.entry->hotPart_);
  return result;
}

LRESULT ListControlSkin::OnShowWindow(const Message& m) {
  SyncScrollOverlays(m.hwnd, std::nullopt, std::nullopt, m.wParam ? 1 : 0);
  return m.PassOn();
}

LRESULT ListControlSkin::OnWindowPosChanged(const Message& m) {
  SyncScrollOverlays(m.hwnd);
  return m.PassOn();
}

LRESULT ListControlSkin::OnNcPaint(const Message& m) {
  // Where the skin shows nothing the system frame and bars stay.
  if (!DrawFrame()) return m.PassOn();
  if (StyleOf(m.hwnd) & (WS_VSCROLL | WS_HSCROLL)) RepaintOverlays(kScrollHotNone);
  return DefWindowProcA(m.hwnd, WM_NCPAINT, static_cast<WPARAM>(-1), m.lParam);
}

LRESULT ListControlSkin::OnNcMouseMove(const Message& m) {
  // The hot arrow needs to hear when the mouse leaves the scroll bars.
  RequestLeave(m.hwnd, true);
  if (m.wParam == HTVSCROLL && HasVOverlay()) {
    hotPart_ = HitTestVScroll(m.hwnd, m.lParam);
    RefreshVScrollOverlay(m.hwnd, hotPart_);
  } else if (m.wParam == HTHSCROLL && HasHOverlay()) {
    hotPart_ = HitTestHScroll(m.hwnd, m.lParam);
    RefreshHScrollOverlay(m.hwnd, hotPart_);
  } else {
    ClearHotPart();
  }
  return m.PassOn();
}

LRESULT ListControlSkin::OnNcButtonDown(const Message& m) {
  if (m.wParam == HTVSCROLL && HasVOverlay()) PaintVScrollOverlay(m.hwnd, HitTestVScroll(m.hwnd, m.lParam));
  if (m.wParam == HTHSCROLL && HasHOverlay()) PaintHScrollOverlay(m.hwnd, HitTestHScroll(m.hwnd, m.lParam));
  // A press on a scroll bar returns only when the button is released.
  const LRESULT result = m.PassOn();
  const Message after = m.Again();
  if (after.entry != nullptr) after.entry->RefreshOverlays(after.entry->hotPart_);
  return result;
}

LRESULT ListControlSkin::OnNcMouseLeave(const Message& m) {
  ClearHotPart();
  return m.PassOn();
}

// Keys move the selection and scroll: the overlays follow once the control has moved.
LRESULT ListControlSkin::OnKey(const Message& m) {
  const LRESULT result = m.PassOn();
  const Message after = m.Again();
  if (after.entry != nullptr) after.entry->RefreshOverlays(kScrollHotNone);
  return result;
}

LRESULT ListControlSkin::OnScroll(const Message& m) {
  const bool horizontal = m.message == WM_HSCROLL;
  const LRESULT result = m.PassOn();
  const Message after = m.Again();
  if (after.entry == nullptr) return result;
  if (horizontal && after.entry->HasHOverlay()) PaintHScrollOverlay(m.hwnd, after.entry->hotPart_);
  if (!horizontal && after.entry->HasVOverlay()) PaintVScrollOverlay(m.hwnd, after.entry->hotPart_);
  return result;
}

LRESULT ListControlSkin::OnMouseWheel(const Message& m) {
  const LRESULT result = m.PassOn();
  const Message after = m.Again();
  if (after.entry != nullptr) after.entry->RepaintOverlays(after.entry->hotPart_);
  return result;
}

LRESULT ListControlSkin::OnMouseMove(const Message& m) {
  RequestLeave(m.hwnd, false);
  SkinnedWindow& r = *m.record;
  if (!r.Hot().Is(m.hwnd, kListHotKind)) {
    hovered_ = true;
    RepaintFrame(true);
    r.Hot().Set(m.hwnd, kListHotKind);
  }
  ClearHotPart();
  return m.PassOn();
}

LRESULT ListControlSkin::OnMouseLeave(const Message& m) {
  m.record->Hot().Clear();
  hovered_ = false;
  RepaintFrame(false);
  ClearHotPart();
  return m.PassOn();
}

LRESULT ListControlSkin::Close(const Message& m) {
  return CloseControlSkin(m, [](ListControlSkin& skin) {
    DestroyScrollOverlays(skin);
    skin.focused_ = false;
    skin.hovered_ = false;
    skin.hotPart_ = kScrollHotNone;
  });
}

// The simple combo box's outline comes back once its list has drawn.
LRESULT ListControlSkin::OnComboListDrawing(const Message& m) {
  const LRESULT result = HandleOwn(m);
  if (IsWindow(m.hwnd)) RepaintComboAround(m.hwnd);
  return result;
}

LRESULT ListControlSkin::Handle(const Message& m) {
  // A simple combo box's list draws over the combo box's outline.
  if (RedrawsItself(m) && ClassIs(m.hwnd, "ComboLBox")) return OnComboListDrawing(m);
  return HandleOwn(m);
}

LRESULT ListControlSkin::HandleOwn(const Message& m) {
  switch (m.message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return OnFocus(m);
    case WM_PAINT: return OnPaint(m);
    case WM_SHOWWINDOW: return OnShowWindow(m);
    case WM_WINDOWPOSCHANGING: NoteParentContainerMoved(m.hwnd); return m.PassOn();
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(m);
    case WM_NCPAINT: return OnNcPaint(m);
    case WM_NCMOUSEMOVE: return OnNcMouseMove(m);
    case WM_NCLBUTTONDOWN: return OnNcButtonDown(m);
    case WM_NCMOUSELEAVE: return OnNcMouseLeave(m);
    case WM_KEYDOWN:
    case WM_CHAR: return OnKey(m);
    case WM_VSCROLL:
    case WM_HSCROLL: return OnScroll(m);
    case WM_MOUSEWHEEL: return OnMouseWheel(m);
    case WM_MOUSEMOVE: return OnMouseMove(m);
    case WM_MOUSELEAVE: return OnMouseLeave(m);
    default: return m.PassOn();
  }
}

// --- the band ----------------------------------------------------------------

// A simple combo box's list and a borderless control show nothing of the skin.
bool ListControlSkin::ShowsBand() const {
  return hwnd != nullptr && IsWindow(hwnd) && !ClassIs(hwnd, "ComboLBox") && EditBorderType(hwnd) != 0;
}

bool ListControlSkin::DrawFrame() const {
  if (!ShowsBand()) return false;
  const HWND control = hwnd;
  const bool lit = requestedHover_.value_or(hovered_) || requestedFocus_.value_or(focused_);

  RECT outer{};
  GetWindowRect(control, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  if (width < 1 || height < 1) return false;
  const RECT client = ClientInWindow(control, outer);
  const RECT vBar = BarInWindow(control, outer, false);
  const RECT hBar = BarInWindow(control, outer, true);

  MemorySurface surface = ComposeControlBackground(control, RECT{0, 0, width, height});
  if (!surface) return false;
  {
    SurfaceGraphics canvas(surface.Dc());
    Graphics& g = canvas.Get();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    g.SetClip(RectF{0, 0, w, h});
    g.SetClip(ToRectF(client), kCombineXor);
    g.Clear(kOpaqueWhite);
    g.ResetClip();
    Pen outline(lit ? Theme(200) : ToArgb(kBlack, 90), 1.0f);
    g.DrawRectangle(outline, 0.0f, 0.0f, w - 1, h - 1);
  }
  // The client area belongs to the control and the bars to their overlays.
  const std::vector<RECT> leftOut{client, vBar, hBar};
  ShowPictureOnWindow(control, surface.Dc(), width, height, leftOut);
  CommitPicture(control, surface.Dc(), width, height, leftOut);
  return true;
}

bool ListControlSkin::RepaintFrame(std::optional<bool> hover, std::optional<bool> focused) {
  const HWND control = hwnd;
  if (!ShowsBand() || OwningSkinnedWindow(control) == nullptr) return false;
  requestedHover_ = hover;
  requestedFocus_ = focused;
  RepaintWindowFrame(control);
  // The frame's paint may have ended the control: the skin is looked up anew.
  if (ListControlSkin* skin = FindListControlSkin(control)) {
    skin->requestedHover_.reset();
    skin->requestedFocus_.reset();
  }
  return true;
}

void SkinListControls(SkinnedWindow& record, HWND parent) {
  if (!SkinEngine().controlColourHandling || parent == nullptr || !IsWindow(parent)) return;
  ForEachChild(parent, "ListBox", [&](HWND list) {
    if (!Taken(record, list)) Install(record, list, true);
  });
  // Only a simple combo box has its list as a child; the drop-down kinds
  // keep theirs as a popup of their own.
  ForEachChild(parent, "ComboBox", [&](HWND combo) {
    HWND list = FindWindowExA(combo, nullptr, "ComboLBox", nullptr);
    if (list == nullptr || Taken(record, list) || (StyleOf(list) & kListOwnerDrawFixed)) return;
    RemoveBorder(list);
    Install(record, list, false);
  });
  ForEachChild(parent, "SysListView32", [&](HWND view) {
    if (!Taken(record, view) && !(StyleOf(view) & LVS_OWNERDRAWFIXED)) Install(record, view, true);
  });
  ForEachChild(parent, "SysTreeView32", [&](HWND tree) {
    if (Taken(record, tree)) return;
    SendMessageA(tree, TVM_SETLINECOLOR, 0, static_cast<LPARAM>(kTreeLineColour));
    Install(record, tree, true);
  });
  for (const char* className : {"SysIPAddress32", "SysDateTimePick32"}) {
    ForEachChild(parent, className, [&](HWND control) {
      if (!Taken(record, control)) Install(record, control, false);
    });
  }
}

LRESULT CALLBACK ListWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<ListControlSkin>("ListWndProc", &ListWndProc, &Dispatch, hwnd, message, wParam, lParam);
}

bool PaintListFrame(HWND control, std::optional<bool> hover, std::optional<bool> focused) {
  ListControlSkin* skin = FindListControlSkin(control);
  return skin != nullptr && skin->hwnd == control && skin->RepaintFrame(hover, focused);
}

ListControlSkin* FindListControlSkin(HWND control) { return ControlEntryOfAs<ListControlSkin>(control); }

}  // namespace corvelle
