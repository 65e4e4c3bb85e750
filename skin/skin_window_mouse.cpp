// Mouse input on the drawn frame: caption-button hover fade, presses and
// actions, dragging, resizing and the title double click.
#include "skin/frame_painter.h"
#include "skin/skin_hit_test.h"
#include "skin/skin_window_handlers.h"
#include "skin/skin_window_proc.h"

namespace corvelle {

namespace {

constexpr UINT kFadeInterval = 20;
constexpr int kStatusInset = 5;

CaptionPaintObserver g_captionObserver = nullptr;

UINT_PTR FadeTimerId(HWND hwnd) { return reinterpret_cast<UINT_PTR>(hwnd); }

void DrawCaption(SkinnedWindow* record, int button, bool pressed, int alpha) {
  if (button < 1) return;
  PaintCaptionButton(record, button, nullptr, false, pressed, alpha);
  if (g_captionObserver != nullptr) {
    if (record != nullptr) g_captionObserver(record->Window(), button, pressed, alpha);
  }
}

// What the caption hover asks the window to draw.
CaptionHover::Draw DrawerFor(SkinnedWindow* record) {
  return [record](int button, bool pressed, int alpha) { DrawCaption(record, button, pressed, alpha); };
}

SIZE ClientSize(HWND hwnd) {
  RECT client = {0, 0, 0, 0};
  GetClientRect(hwnd, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

void ShowResizeCursor(const ResizeZone& zone) {
  if (zone.zone != 0) SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(zone.cursorId)));
}

// Starts moving or resizing the window for a press at (x, y), when the point
// asks for it; true when it did (the move or size loop has ended since).
bool StartMoveOrResize(const SkinMessage& m, int x, int y) {
  SkinnedWindow& r = *m.record;
  const SIZE size = ClientSize(m.hwnd);
  const IntBox& band = r.Caption().Band();
  if (x >= band.left && x <= band.left + band.width && y >= 3 && y <= band.height) return false;
  if (x >= kStatusInset && x <= size.cx - kStatusInset && y >= size.cy - r.Status().Height() &&
      y <= size.cy - kStatusInset) {
    return false;
  }
  if (r.Look().framed && r.Look().resizable) {
    const ResizeZone zone = FindResizeZone(x, y, size.cx, size.cy, SkinEngine().frameBorderWidth);
    if (zone.zone != 0) {
      r.Repaint().AskFull();
      ShowResizeCursor(zone);
      SendMessageA(m.hwnd, WM_SYSCOMMAND, zone.command, 0);
      return true;
    }
  }
  if (r.Look().dragAnywhere && ChildWindowFromPoint(m.hwnd, POINT{x, y}) == m.hwnd) {
    SendMessageA(m.hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return true;
  }
  return false;
}

// The caption-button hover under the mouse at (x, y): fades in the button it
// is over and out the one it left.
void FollowHover(const SkinMessage& m, int x, int y) {
  SkinnedWindow& r = *m.record;
  const IntBox& band = r.Caption().Band();
  const bool nearButtons = x >= band.left - 2 && x <= band.left + band.width && y >= 0 && y <= band.height;
  const int hit = HitTestCaptionButton(r, x, y);
  SkinEngine().hotCaptionButton = hit;
  if (r.Caption().Hover().Follow(hit, nearButtons, DrawerFor(m.record))) {
    SetTimer(m.hwnd, FadeTimerId(m.hwnd), kFadeInterval, nullptr);
  }
}

// While a caption button is held it follows the mouse: pressed over it,
// plain off it.
void FollowHeldCaption(const SkinMessage& m, int x, int y) {
  SkinnedWindow& r = *m.record;
  const int hit = HitTestCaptionButton(r, x, y);
  SkinEngine().hotCaptionButton = hit;
  r.Caption().Hover().FollowHeld(hit, DrawerFor(m.record));
}

// Ends the hold of a caption button; returns the button that was held (0: none).
int LetGoOfCaption(SkinnedWindow& r) {
  const int held = r.Caption().Hover().LetGo();
  if (held >= 1 && GetCapture() == r.Window()) ReleaseCapture();
  return held;
}

}  // namespace

void SetCaptionPaintObserver(CaptionPaintObserver observer) { g_captionObserver = observer; }

void PerformCaptionAction(SkinnedWindow* r, int button) {
  if (r == nullptr) return;
  const CaptionButton* caption = r->Caption().At(button);
  if (caption == nullptr) return;
  switch (caption->kind) {
    case kCaptionClose: PostMessageA(r->Window(), WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case kCaptionMaxRestore:
      r->Repaint().AskFull();
      r->Placement().SetMinimised(false);
      if (r->Placement().Maximised()) {
        r->Placement().SetMaximised(false);
        r->Caption().SetTip(button, "最大化");
        PostMessageA(r->Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
      } else {
        r->Placement().SetMaximised(true);
        r->Caption().SetTip(button, "还原");
        PostMessageA(r->Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      }
      break;
    case kCaptionMinimise:
      r->Placement().SetMinimised(true);
      PostMessageA(r->Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    default:  // help and main menu only highlight and press
      break;
  }
}

LRESULT SkinnedWindow::OnMouseMove(const WindowMessage& m) {
  const int x = PointX(m.lParam);
  const int y = PointY(m.lParam);
  if (!mouseInside_) {
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = m.hwnd;
    track.dwHoverTime = 1;
    TrackMouseEvent(&track);
  }
  if (caption_.Hover().Held() >= 1) {
    FollowHeldCaption(m, x, y);
    return m.PassOn();
  }
  if (look_.framed) FollowHover(m, x, y);
  if (!placement_.Maximised() && look_.resizable) {
    const SIZE size = ClientSize(m.hwnd);
    ShowResizeCursor(FindResizeZone(x, y, size.cx, size.cy, SkinEngine().frameBorderWidth));
  }
  return m.PassOn();
}

LRESULT SkinnedWindow::OnMouseHover(const WindowMessage& m) {
  mouseInside_ = true;
  return m.PassOn();
}

LRESULT SkinnedWindow::OnMouseLeave(const WindowMessage& m) {
  mouseInside_ = false;
  if (look_.framed) caption_.Hover().Leave(DrawerFor(this));
  return m.PassOn();
}

LRESULT SkinnedWindow::OnTimer(const WindowMessage& m) {
  if (m.wParam != FadeTimerId(m.hwnd)) return m.PassOn();
  if (caption_.Hover().Step(mouseInside_, DrawerFor(this))) KillTimer(m.hwnd, FadeTimerId(m.hwnd));
  return m.PassOn();
}

LRESULT SkinnedWindow::OnLButtonDown(const WindowMessage& m) {
  const HWND hwnd = m.hwnd;
  const int x = PointX(m.lParam);
  const int y = PointY(m.lParam);
  caption_.Hover().StopFadeIn();
  bool moved = false;
  if (!placement_.Maximised() && !placement_.Minimised()) moved = StartMoveOrResize(m, x, y);
  // A move or resize loop ran above; the window (and this record) may have
  // gone: from here on only a record looked up anew is used.
  SkinnedWindow* r = SkinnedWindowOf(hwnd);
  if (r == nullptr) return m.PassOn();
  LetGoOfCaption(*r);
  const int hit = HitTestCaptionButton(*r, x, y);
  SkinEngine().hotCaptionButton = hit;
  if (hit >= 1 && !moved) {
    r->Caption().Hover().Press(hit, r->Look().framed, DrawerFor(r));
    if (r->Look().framed) SetCapture(hwnd);
  }
  return m.PassOn();
}

LRESULT SkinnedWindow::OnLButtonUp(const WindowMessage& m) {
  const int x = PointX(m.lParam);
  const int y = PointY(m.lParam);
  const bool drawnPressed = caption_.Hover().HeldDrawnPressed();
  const int held = LetGoOfCaption(*this);
  if (held < 1) return m.PassOn();
  const int hit = HitTestCaptionButton(*this, x, y);
  SkinEngine().hotCaptionButton = hit;
  caption_.Hover().Release(held, hit, drawnPressed, DrawerFor(this));
  if (look_.framed) FollowHover(m, x, y);
  if (hit == held && held <= caption_.Count() && look_.framed) PerformCaptionAction(this, held);
  return m.PassOn();
}

LRESULT SkinnedWindow::OnCaptureChanged(const WindowMessage& m) {
  // Taken away while held (another window, a menu, a message box): no action.
  if (caption_.Hover().Held() >= 1 && reinterpret_cast<HWND>(m.lParam) != m.hwnd) {
    caption_.Hover().CaptureLost(DrawerFor(this));
  }
  return m.PassOn();
}

LRESULT SkinnedWindow::OnLButtonDblClk(const WindowMessage& m) {
  const int x = PointX(m.lParam);
  const int y = PointY(m.lParam);
  if (status_.ItemAt(x, y) == 0 && y <= title_.Height() && look_.resizable) {
    if (const int maximise = caption_.Find(kCaptionMaxRestore)) PerformCaptionAction(this, maximise);
  }
  return m.PassOn();
}

}  // namespace corvelle
