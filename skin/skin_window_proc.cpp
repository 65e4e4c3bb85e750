#include "skin/skin_window_proc.h"

#include <commctrl.h>

#include <cstring>

#include <optional>

#include "graphics/caught_exception.h"
#include "graphics/gdi_handles.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/close_animation.h"
#include "skin/container_refresh.h"
#include "skin/control_background.h"
#include "skin/control_dispatch.h"
#include "skin/frame_painter.h"
#include "skin/shadow_window.h"
#include "skin/skin_window_handlers.h"
#include "skin/tooltip.h"

namespace corvelle {

namespace {

// Compares without regard to case. The buffer holds 63 characters and the terminator, so a longer
// class name is cut and cannot equal a full name of that length; a failed lookup counts as no
// match.
bool ClassIs(HWND hwnd, const char* name) {
  char buffer[64] = {};
  if (GetClassNameA(hwnd, buffer, sizeof(buffer)) == 0) return false;
  return lstrcmpiA(buffer, name) == 0;
}

// The primary monitor's area without the taskbar. The rectangle starts as zeros, so a failed query
// gives an empty area and not garbage.
RECT WorkArea() {
  RECT work = {0, 0, 0, 0};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

SIZE ClientSize(HWND hwnd) {
  RECT client = {0, 0, 0, 0};
  GetClientRect(hwnd, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

void MarkContainerForRedraw(SkinnedWindow& record, HWND window) {
  if (ControlEntry* entry = record.Containers().At(record.Containers().Find(window))) entry->needsRepaint = true;
}

}  // namespace

void ShowShadow(const SkinnedWindow& record, bool show) {
  if (record.Shadow().Window() == nullptr) return;
  ShowWindow(record.Shadow().Window(), show ? SW_SHOWNA : SW_HIDE);
}

void LayoutAnchoredPanes(const SkinnedWindow& record, int width, int height) {
  for (const AnchoredPane& pane : record.AnchoredPanes()) {
    if (pane.hwnd == nullptr) continue;
    if (pane.stretch) {
      MoveWindow(pane.hwnd, 2, pane.top, width - 4, height - pane.top - record.Status().Height() - 4, TRUE);
    } else {
      MoveWindow(pane.hwnd, pane.left, pane.top, width - pane.left - 2,
                 height - pane.top - record.Status().Height() - 2, TRUE);
    }
  }
}

LRESULT SkinnedWindow::OnSize(const WindowMessage& m) {
  SkinEngineState& engine = SkinEngine();
  // The controls' cached pictures hold the old backdrop.
  if (!placement_.Minimised()) MarkContainersDirty(m.hwnd, false);
  caption_.Hover().ForgetHot();
  const SIZE size = ClientSize(m.hwnd);
  const bool shown = m.wParam != SIZE_MINIMIZED && size.cx > 0 && size.cy > 0;
  const bool resized = shown && (size.cx != repaint_.PaintedWidth() || size.cy != repaint_.PaintedHeight());
  // The first size message only spares the repaint of a size already drawn;
  // when it brings a new size (the first maximise), that needs the whole frame.
  const bool spared = engine.firstSize && !resized;
  engine.firstSize = false;
  repaint_.SetFullDue(!spared);
  if (resized) PrepareFrameForNewSize(this);
  LayoutAnchoredPanes(*this, size.cx, size.cy);
  return m.PassOn();
}

LRESULT SkinnedWindow::OnActivate(const WindowMessage& m) {
  // The high word carries the minimised flag, not the activation state.
  active_ = LOWORD(m.wParam) != WA_INACTIVE;
  return m.PassOn();
}

LRESULT SkinnedWindow::OnActivateApp(const WindowMessage& m) {
  if (m.wParam == 0) active_ = false;
  if (m.wParam == 1) active_ = true;
  return m.PassOn();
}

LRESULT SkinnedWindow::OnEnable(const WindowMessage& m) {
  if (shadow_.Window() != nullptr && !placement_.Maximised()) EnableWindow(shadow_.Window(), m.wParam != 0);
  return m.PassOn();
}

LRESULT SkinnedWindow::OnSetText(const WindowMessage& m) {
  if (title_.ShowsText() && look_.framed) PaintTitle(this, nullptr, false, reinterpret_cast<const char*>(m.lParam));
  return m.PassOn();
}

LRESULT SkinnedWindow::OnPaint(const WindowMessage& m) {
  if (placement_.Minimised()) {
    {
      PaintScope paint(m.hwnd);
      repaint_.SetFullDue(false);
    }
    return DefWindowProcA(m.hwnd, m.message, m.wParam, m.lParam);
  }
  if (repaint_.FullDue()) {
    {
      PaintScope paint(m.hwnd);
      PaintSkinWindow(this, paint.Dc(), true);
      if (repaint_.TakeListRefresh()) {
        for (const auto& entry : scrollables_) {
          if (entry && entry->hwnd != nullptr && IsWindowVisible(entry->hwnd) &&
              ClassIs(entry->hwnd, "SysListView32")) {
            InvalidateRect(entry->hwnd, nullptr, TRUE);
          }
        }
      }
    }
    repaint_.FullPaintShown();
    return 0;
  }
  RECT painted{};
  {
    PaintScope paint(m.hwnd);
    painted = paint.Paint().rcPaint;
    BlitBackBuffer(this, paint.Dc(), &painted);
    // After a show the whole buffer was copied, not only the paint's area.
    if (repaint_.PaintedOnShow()) GetClientRect(m.hwnd, &painted);
    repaint_.SetFullDue(false);
  }
  // Transparent children show what lies behind them: those over the painted
  // area paint again over the new picture.
  for (HWND child = GetWindow(m.hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) == 0) continue;
    const RECT place = ChildRectInParent(child);
    RECT overlap{};
    if (!IntersectRect(&overlap, &place, &painted)) continue;
    InvalidateRect(child, nullptr, TRUE);
    UpdateWindow(child);
  }
  return 0;
}

LRESULT SkinnedWindow::OnEraseBackground(const WindowMessage& m) {
  SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
  if (repaint_.FullDue() && !placement_.Sizing() && backgroundCopy_ && !repaint_.PaintedOnShow() &&
      !repaint_.ErasedFromComposition()) {
    RefreshFromComposition(m.hwnd, true, nullptr);
    repaint_.NoteErasedFromComposition();
  }
  return 1;
}

LRESULT SkinnedWindow::OnShowWindow(const WindowMessage& m) {
  if (m.wParam == 1 && !repaint_.HiddenBefore()) {
    {
      PaintScope paint(m.hwnd);
      PaintSkinWindow(this, paint.Dc(), true);
    }
    repaint_.ShownAndPainted();
    if (!placement_.Maximised() && shadow_.Window() != nullptr) {
      ShowShadow(*this, true);
      MoveShadow(m.hwnd, false);
    }
  } else {
    repaint_.Hidden();
    ShowShadow(*this, false);
  }
  return m.PassOn();
}

LRESULT SkinnedWindow::OnQueryOpen(const WindowMessage& m) {
  placement_.SetMinimised(false);
  repaint_.AskListRefresh();
  ShowShadow(*this, !placement_.Maximised());
  return m.PassOn();
}

LRESULT SkinnedWindow::OnSysCommand(const WindowMessage& m) {
  switch (m.wParam) {
    case SC_MAXIMIZE:
      placement_.SetMaximised(true);
      repaint_.AskFull();
      ShowShadow(*this, false);
      break;
    case SC_RESTORE:
      repaint_.AskFull();
      placement_.SetMinimised(false);
      ShowShadow(*this, !placement_.Maximised());
      break;
    case SC_MINIMIZE:
      repaint_.AskFull();
      placement_.SetMinimised(true);
      ShowShadow(*this, false);
      break;
    default: break;
  }
  return m.PassOn();
}

LRESULT SkinnedWindow::OnGetMinMaxInfo(const WindowMessage& m) {
  const RECT work = WorkArea();
  auto* info = reinterpret_cast<MINMAXINFO*>(m.lParam);
  if (placement_.Maximised() && info != nullptr) {
    info->ptMinTrackSize.x = look_.minTrackWidth;
    info->ptMinTrackSize.y = look_.minTrackHeight;
    info->ptMaxTrackSize.x = work.right - work.left;
    info->ptMaxTrackSize.y = work.bottom - work.top;
  }
  return m.PassOn();
}

LRESULT SkinnedWindow::OnWindowPosChanging(const WindowMessage& m) {
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.lParam);
  if (pos != nullptr && shadow_.Window() != nullptr) {
    if (std::optional<IntBox> target = ShadowTargetBox(m.hwnd, *pos)) MoveShadow(m.hwnd, false, target);
  }
  return m.PassOn();
}

LRESULT SkinnedWindow::OnWindowPosChanged(const WindowMessage& m) {
  const HWND hwnd = m.hwnd;
  if (caption_.Wanted().maximise) {
    const SIZE size = ClientSize(hwnd);
    if (size.cx == GetSystemMetrics(SM_CXSCREEN) && size.cy == GetSystemMetrics(SM_CYSCREEN)) {
      placement_.SetMaximised(true);
      const RECT work = WorkArea();
      SetWindowPos(hwnd, nullptr, 0, 0, work.right - work.left, work.bottom - work.top,
                   SWP_NOZORDER | SWP_NOOWNERZORDER);
    }
  }
  // The resize above ran this procedure again; the window (and this record)
  // may even be gone: from here on only a record looked up anew is used.
  SkinnedWindow* record = SkinnedWindowOf(hwnd);
  if (record == nullptr) return m.PassOn();
  LayoutCaptionButtons(record);
  if (record->Status().Height() > 0) LayoutStatusBar(record);
  return m.PassOn();
}

LRESULT SkinnedWindow::OnClose(const WindowMessage& m) {
  if (const HWND window = shadow_.Detach()) DestroyWindow(window);
  PlayCloseAnimation(m.hwnd, closeAnimation_);
  return m.PassOn();
}

// The brushes WM_CTLCOLORLISTBOX gave the list boxes die with them: at
// WM_NCDESTROY the children are already gone and their properties with them.
LRESULT SkinnedWindow::OnDestroy(const WindowMessage& m) {
  for (HWND child = FindWindowExA(m.hwnd, nullptr, "ListBox", nullptr); child != nullptr;
       child = FindWindowExA(m.hwnd, child, "ListBox", nullptr)) {
    DeletePropertyObject(child, prop::kBackgroundBrush);
    DeletePropertyObject(child, prop::kBackgroundBitmap);
  }
  return m.PassOn();
}

LRESULT SkinnedWindow::OnNcDestroy(const WindowMessage& m) {
  const HWND hwnd = m.hwnd;
  KillTimer(hwnd, reinterpret_cast<UINT_PTR>(hwnd));

  if (Tooltip* tips = caption_.Tips()) {
    const int tools = tips->ToolCount();
    for (int id = 1; id <= tools; ++id) tips->DeleteTool(id);
  }
  for (const auto& entry : edits_) {
    if (!entry || entry->hwnd == nullptr) continue;
    DeletePropertyObject(entry->hwnd, prop::kBackgroundBitmap);
    DeletePropertyObject(entry->hwnd, prop::kBackgroundBrush);
  }
  backBuffer_.Reset();
  title_.ForgetGround();
  status_.ForgetGround();
  backgroundCopy_.Reset();
  RemoveWindowProperty(hwnd, prop::kCompositionDc);

  RestoreWindowProc(hwnd, &SkinWindowProc, SavedWindowProc(hwnd, prop::kOldProc));
  // The record goes now: nothing may reach it from the window any more.
  RemoveSkinnedWindow(this);

  const LRESULT result = m.PassOn();
  RemoveWindowProperty(hwnd, prop::kOldProc);
  return result;
}

LRESULT SkinnedWindow::OnSizing(const WindowMessage& m) {
  placement_.BeginSize();
  return m.PassOn();
}

LRESULT SkinnedWindow::OnMoving(const WindowMessage& m) {
  placement_.BeginMove();
  return m.PassOn();
}

LRESULT SkinnedWindow::OnExitSizeMove(const WindowMessage& m) {
  placement_.EndMoveSize();
  return m.PassOn();
}

LRESULT SkinnedWindow::OnDrawItem(const WindowMessage& m) {
  // Owner-drawn skinned buttons are drawn by their skin.
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
  if (item != nullptr && DispatchButtonDrawItem(*item)) return 1;
  return m.PassOn();
}

LRESULT SkinnedWindow::OnNotify(const WindowMessage& m) {
  const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
  if (header == nullptr) return m.PassOn();
  const UINT code = header->code;
  if (code == TVN_ITEMEXPANDINGA || code == TVN_ITEMEXPANDEDA) {
    InvalidateRect(header->hwndFrom, nullptr, TRUE);
  } else if (code == TCN_SELCHANGING) {
    MarkContainerForRedraw(*this, header->hwndFrom);
  } else if (code == UDN_DELTAPOS) {
    HWND parent = GetParent(header->hwndFrom);
    if (parent != nullptr && ClassIs(parent, "SysTabControl32")) MarkContainerForRedraw(*this, parent);
  }
  return m.PassOn();
}

LRESULT SkinnedWindow::OnCtlColorListBox(const WindowMessage& m) {
  const HWND list = reinterpret_cast<HWND>(m.lParam);
  const HDC hdc = reinterpret_cast<HDC>(m.wParam);
  if (!SkinEngine().controlColourHandling || list == nullptr || !ClassIs(list, "ListBox")) return m.PassOn();
  SetTextColor(hdc, static_cast<COLORREF>(ReadProp(list, prop::kTextColour)));
  SetBkMode(hdc, TRANSPARENT);
  DeletePropertyObject(list, prop::kBackgroundBrush);
  DeletePropertyObject(list, prop::kBackgroundBitmap);
  UniqueBitmap background(ControlBackgroundBitmap(list));
  HBRUSH brush = background ? CreatePatternBrush(background.get()) : nullptr;
  background.reset();
  WriteProp(list, prop::kBackgroundBrush, reinterpret_cast<LONG_PTR>(brush));
  return reinterpret_cast<LRESULT>(brush);
}

LRESULT SkinnedWindow::HandleFrameMessage(const WindowMessage& m) {
  switch (m.message) {
    case WM_SIZE: return OnSize(m);
    case WM_ACTIVATE: return OnActivate(m);
    case WM_ACTIVATEAPP: return OnActivateApp(m);
    case WM_ENABLE: return OnEnable(m);
    case WM_SETTEXT: return OnSetText(m);
    case WM_PAINT: return OnPaint(m);
    case WM_ERASEBKGND: return OnEraseBackground(m);
    case WM_SHOWWINDOW: return OnShowWindow(m);
    case WM_QUERYOPEN: return OnQueryOpen(m);
    case WM_SYSCOMMAND: return OnSysCommand(m);
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(m);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(m);
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(m);
    case WM_CLOSE: return OnClose(m);
    case WM_DESTROY: return OnDestroy(m);
    case WM_NCDESTROY: return OnNcDestroy(m);
    case WM_MOUSEMOVE: return OnMouseMove(m);
    case WM_MOUSEHOVER: return OnMouseHover(m);
    case WM_MOUSELEAVE: return OnMouseLeave(m);
    case WM_TIMER: return OnTimer(m);
    case WM_LBUTTONDOWN: return OnLButtonDown(m);
    case WM_LBUTTONUP: return OnLButtonUp(m);
    case WM_LBUTTONDBLCLK: return OnLButtonDblClk(m);
    case WM_CAPTURECHANGED: return OnCaptureChanged(m);
    case WM_SIZING: return OnSizing(m);
    case WM_MOVING: return OnMoving(m);
    case WM_EXITSIZEMOVE: return OnExitSizeMove(m);
    case WM_DRAWITEM: return OnDrawItem(m);
    case WM_NOTIFY: return OnNotify(m);
    case WM_CTLCOLORLISTBOX: return OnCtlColorListBox(m);
    default: return m.PassOn();
  }
}

namespace {

LRESULT Dispatch(const WindowMessage& m) { return m.record->HandleFrameMessage(m); }

}  // namespace

LRESULT CALLBACK SkinWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The procedure's own address is passed along; OnNcDestroy names the same one when it takes the
  // subclass off, so the two must stay matched.
  return RunWindowSkin("SkinWindowProc", &SkinWindowProc, &Dispatch, hwnd, message, wParam, lParam);
}

}  // namespace corvelle
