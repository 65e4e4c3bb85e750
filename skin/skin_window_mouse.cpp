// Mouse input on the drawn frame: caption-button hover fade, presses and
// actions, dragging, resizing and the title double click.
#include "skin/frame_painter.h"
#include "skin/skin_hit_test.h"
#include "skin/skin_window_handlers.h"
#include "skin/skin_window_proc.h"

namespace corvelle {

namespace {

constexpr UINT kFadeInterval = 20;
constexpr int kFadeSteps = 8;
constexpr int kFadeAlphaStep = 30;
constexpr int kStatusInset = 5;

CaptionPaintObserver g_captionObserver = nullptr;

UINT_PTR FadeTimerId(HWND hwnd) { return reinterpret_cast<UINT_PTR>(hwnd); }

void DrawCaption(SkinRecord* record, int button, bool pressed, int alpha) {
  if (button < 1) return;
  PaintCaptionButton(record, button, nullptr, false, pressed, alpha);
  if (g_captionObserver != nullptr) {
    if (record != nullptr) g_captionObserver(record->hwnd, button, pressed, alpha);
  }
}

void DrawPlain(SkinRecord* record, int button) { DrawCaption(record, button, false, 0); }

void DrawHovered(SkinRecord* record, int button, int alpha) { DrawCaption(record, button, false, alpha); }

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
  SkinRecord& r = *m.record;
  const SIZE size = ClientSize(m.hwnd);
  if (x >= r.buttonsLeft && x <= r.buttonsLeft + r.buttonsWidth && y >= 3 && y <= r.buttonsHeight) return false;
  if (x >= kStatusInset && x <= size.cx - kStatusInset && y >= size.cy - r.statusHeight &&
      y <= size.cy - kStatusInset) {
    return false;
  }
  if (r.framed && r.resizable) {
    const ResizeZone zone = FindResizeZone(x, y, size.cx, size.cy, SkinEngine().frameBorderWidth);
    if (zone.zone != 0) {
      r.needsFullRedraw = true;
      ShowResizeCursor(zone);
      SendMessageA(m.hwnd, WM_SYSCOMMAND, zone.command, 0);
      return true;
    }
  }
  if (r.dragAnywhere && ChildWindowFromPoint(m.hwnd, POINT{x, y}) == m.hwnd) {
    SendMessageA(m.hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return true;
  }
  return false;
}

// The caption-button hover under the mouse at (x, y): fades in the button it
// is over and out the one it left.
void FollowHover(const SkinMessage& m, int x, int y) {
  SkinRecord& r = *m.record;
  const bool nearStrip =
      x >= r.buttonsLeft - 2 && x <= r.buttonsLeft + r.buttonsWidth && y >= 0 && y <= r.buttonsHeight;
  if (nearStrip) {
    if (!r.fadeTimer) SetTimer(m.hwnd, FadeTimerId(m.hwnd), kFadeInterval, nullptr);
    r.fadeTimer = true;
  } else {
    r.fadeTimer = false;
  }
  const int hit = HitTestCaptionButton(r, x, y);
  SkinEngine().hotCaptionButton = hit;
  if (r.hotButton >= 1 && r.hotButton != hit) {
    if (r.fadeOut.step < kFadeSteps) DrawPlain(m.record, r.fadeOut.button);
    r.fadeOut = FadePair{r.hotButton, 0};
  }
  if (hit >= 1 && hit != r.hotButton) r.fadeIn = FadePair{hit, 0};
  r.hotButton = hit;
}

// While a caption button is held it looks pressed with the mouse over it and
// plain once the mouse is dragged off, as the system's own caption buttons do.
void FollowHeldCaption(const SkinMessage& m, int x, int y) {
  SkinRecord& r = *m.record;
  const int hit = HitTestCaptionButton(r, x, y);
  SkinEngine().hotCaptionButton = hit;
  const bool over = hit == r.heldCaptionButton;
  if (over == r.heldCaptionDrawnPressed) return;
  r.heldCaptionDrawnPressed = over;
  DrawCaption(m.record, r.heldCaptionButton, over, 0);
}

// Ends the hold of a caption button; returns the button that was held (0: none).
int LetGoOfCaption(SkinRecord& r) {
  const int held = r.heldCaptionButton;
  r.heldCaptionButton = 0;
  r.heldCaptionDrawnPressed = false;
  if (held >= 1 && GetCapture() == r.hwnd) ReleaseCapture();
  return held;
}

}  // namespace

void SetCaptionPaintObserver(CaptionPaintObserver observer) { g_captionObserver = observer; }

void PerformCaptionAction(SkinRecord* r, int button) {
  if (r == nullptr) return;
  CaptionButton* caption = r->CaptionButtonAt(button);
  if (caption == nullptr) return;
  switch (caption->kind) {
    case kCaptionClose: PostMessageA(r->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case kCaptionMaxRestore:
      r->needsFullRedraw = true;
      r->minimised = false;
      if (r->maximised) {
        r->maximised = false;
        caption->tooltipText = "最大化";
        PostMessageA(r->hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
      } else {
        r->maximised = true;
        caption->tooltipText = "还原";
        PostMessageA(r->hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      }
      break;
    case kCaptionMinimise:
      r->minimised = true;
      PostMessageA(r->hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    default:  // help and main menu only highlight and press
      break;
  }
}

LRESULT OnMouseMove(const SkinMessage& m) {
  SkinRecord& r = *m.record;
  const int x = PointX(m.lParam);
  const int y = PointY(m.lParam);
  if (!r.mouseInside) {
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = m.hwnd;
    track.dwHoverTime = 1;
    TrackMouseEvent(&track);
  }
  if (r.heldCaptionButton >= 1) {
    FollowHeldCaption(m, x, y);
    return PassOn(m);
  }
  if (r.framed) FollowHover(m, x, y);
  if (!r.maximised && r.resizable) {
    const SIZE size = ClientSize(m.hwnd);
    ShowResizeCursor(FindResizeZone(x, y, size.cx, size.cy, SkinEngine().frameBorderWidth));
  }
  return PassOn(m);
}

LRESULT OnMouseHover(const SkinMessage& m) {
  m.record->mouseInside = true;
  return PassOn(m);
}

LRESULT OnMouseLeave(const SkinMessage& m) {
  SkinRecord& r = *m.record;
  r.mouseInside = false;
  // A held button keeps its look until the release decides.
  if (r.heldCaptionButton >= 1) return PassOn(m);
  if (r.hotButton >= 1 && r.framed) {
    if (r.fadeOut.step <= kFadeSteps - 1 && r.fadeIn.step <= kFadeSteps - 1) {
      DrawPlain(m.record, r.fadeOut.button);
      r.fadeIn = FadePair{};
    }
    r.fadeOut = FadePair{r.hotButton, 0};
    r.hotButton = 0;
  }
  return PassOn(m);
}

LRESULT OnTimer(const SkinMessage& m) {
  SkinRecord& r = *m.record;
  if (m.wParam != FadeTimerId(m.hwnd)) return PassOn(m);
  if (r.fadeIn.button >= 1 && r.fadeIn.step <= kFadeSteps - 1) {
    ++r.fadeIn.step;
    DrawHovered(m.record, r.fadeIn.button, kFadeAlphaStep * r.fadeIn.step);
  }
  if (r.fadeOut.button >= 1 && r.fadeOut.step <= kFadeSteps - 1) {
    ++r.fadeOut.step;
    DrawHovered(m.record, r.fadeOut.button, kFadeAlphaStep * kFadeSteps - kFadeAlphaStep * r.fadeOut.step);
  }
  if (!(r.mouseInside && r.fadeTimer)) {
    if (r.fadeOut.step >= kFadeSteps || r.fadeOut.button == 0) {
      r.fadeTimer = false;
      KillTimer(m.hwnd, FadeTimerId(m.hwnd));
      r.hotButton = 0;
      r.fadeIn = FadePair{};
      r.fadeOut = FadePair{};
    }
  }
  return PassOn(m);
}

LRESULT OnLButtonDown(const SkinMessage& m) {
  const HWND hwnd = m.hwnd;
  const int x = PointX(m.lParam);
  const int y = PointY(m.lParam);
  m.record->fadeIn.button = 0;
  bool moved = false;
  if (!m.record->maximised && !m.record->minimised) moved = StartMoveOrResize(m, x, y);
  // A move or resize loop ran above; the window (and its record) may have gone.
  SkinRecord* r = SkinRecordOf(hwnd);
  if (r == nullptr) return PassOn(m);
  LetGoOfCaption(*r);
  const int hit = HitTestCaptionButton(*r, x, y);
  SkinEngine().hotCaptionButton = hit;
  if (hit >= 1 && !moved) {
    // A fade still running on this button would draw over the pressed look.
    if (r->fadeOut.button == hit) r->fadeOut = FadePair{};
    DrawCaption(r, hit, true, 0);
    if (r->framed) {
      r->heldCaptionButton = hit;
      r->heldCaptionDrawnPressed = true;
      SetCapture(hwnd);
    }
  }
  return PassOn(m);
}

LRESULT OnLButtonUp(const SkinMessage& m) {
  SkinRecord& r = *m.record;
  const int x = PointX(m.lParam);
  const int y = PointY(m.lParam);
  const bool drawnPressed = r.heldCaptionDrawnPressed;
  const int held = LetGoOfCaption(r);
  if (held < 1) return PassOn(m);
  const int hit = HitTestCaptionButton(r, x, y);
  SkinEngine().hotCaptionButton = hit;
  if (hit == held) {
    // Released where it was pressed: the button is the hot one again.
    DrawHovered(m.record, held, kFadeAlphaStep * kFadeSteps);
    r.hotButton = held;
    r.fadeIn = FadePair{held, kFadeSteps};
  } else {
    if (drawnPressed) DrawPlain(m.record, held);
    // The hover starts afresh from where the mouse is now.
    r.hotButton = 0;
    r.fadeIn = FadePair{};
  }
  if (r.framed) FollowHover(m, x, y);
  if (hit == held && held <= r.CaptionButtonCount() && r.framed) PerformCaptionAction(m.record, held);
  return PassOn(m);
}

LRESULT OnCaptureChanged(const SkinMessage& m) {
  SkinRecord& r = *m.record;
  // Taken away while held (another window, a menu, a message box): no action.
  if (r.heldCaptionButton >= 1 && reinterpret_cast<HWND>(m.lParam) != m.hwnd) {
    const bool drawnPressed = r.heldCaptionDrawnPressed;
    const int held = r.heldCaptionButton;
    r.heldCaptionButton = 0;
    r.heldCaptionDrawnPressed = false;
    if (drawnPressed) DrawPlain(m.record, held);
  }
  return PassOn(m);
}

LRESULT OnLButtonDblClk(const SkinMessage& m) {
  const SkinRecord& r = *m.record;
  const int x = PointX(m.lParam);
  const int y = PointY(m.lParam);
  if (HitTestStatusItem(r, x, y) == 0 && y <= r.titleHeight && r.resizable) {
    for (int i = 1; i <= r.CaptionButtonCount(); ++i) {
      if (r.captionButtons[static_cast<size_t>(i - 1)].kind == kCaptionMaxRestore) {
        PerformCaptionAction(m.record, i);
        break;
      }
    }
  }
  return PassOn(m);
}

}  // namespace corvelle
