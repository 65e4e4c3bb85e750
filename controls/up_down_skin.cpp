#include "controls/up_down_skin.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "controls/push_body.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

using UpDownMessage = UpDownSkin::Message;

constexpr int kUpDownHotKind = 7;
constexpr int kArrowCorner = 3;
// A glyph's base takes this share of its arrow's shorter side, at least kMinGlyph pixels.
constexpr float kGlyphShare = 0.55f;
constexpr float kMinGlyph = 3.0f;

bool IsHorizontal(HWND upDown) { return (GetWindowLongPtrA(upDown, GWL_STYLE) & UDS_HORZ) != 0; }

GlyphDirection DirectionOf(UpDownArrow arrow, bool horizontal) {
  if (horizontal) return arrow == UpDownArrow::Up ? GlyphDirection::Right : GlyphDirection::Left;
  return arrow == UpDownArrow::Up ? GlyphDirection::Up : GlyphDirection::Down;
}

LRESULT Dispatch(const UpDownMessage& m) {
  // Only the end of the control's window reaches here without a skin.
  if (m.message == WM_NCDESTROY) return UpDownSkin::Close(m);
  return m.entry->Handle(m);
}

}  // namespace

RECT UpDownArrowRect(HWND upDown, UpDownArrow arrow) {
  RECT client{};
  if (arrow == UpDownArrow::None || !GetClientRect(upDown, &client)) return RECT{};
  if (IsHorizontal(upDown)) {
    const LONG middle = client.right / 2;
    return arrow == UpDownArrow::Up ? RECT{middle, 0, client.right, client.bottom} : RECT{0, 0, middle, client.bottom};
  }
  const LONG middle = client.bottom / 2;
  return arrow == UpDownArrow::Up ? RECT{0, 0, client.right, middle} : RECT{0, middle, client.right, client.bottom};
}

UpDownArrow UpDownArrowAt(HWND upDown, POINT point) {
  for (const UpDownArrow arrow : {UpDownArrow::Up, UpDownArrow::Down}) {
    const RECT part = UpDownArrowRect(upDown, arrow);
    if (PtInRect(&part, point)) return arrow;
  }
  return UpDownArrow::None;
}

LRESULT UpDownSkin::Close(const Message& m) {
  return CloseControlSkin(m, [](UpDownSkin& skin) {
    skin.StopFade();
    skin.shown_.Reset();
    skin.hot_ = UpDownArrow::None;
    skin.pressed_ = UpDownArrow::None;
  });
}

void UpDownSkin::Repaint() {
  if (hwnd != nullptr) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

UINT UpDownSkin::ArrowState(UpDownArrow arrow, bool enabled) const {
  if (!enabled) return kBodyDisabled;
  if (hot_ != arrow) return kBodyNormal;
  return pressed_ == arrow ? kBodyHover | kBodyPressed : kBodyHover;
}

void UpDownSkin::Draw(HDC surface, const RECT& client) const {
  SurfaceGraphics canvas(surface);
  Graphics& g = canvas.Get();
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  const bool horizontal = IsHorizontal(hwnd);
  const COLORREF theme = static_cast<COLORREF>(SkinEngine().themeColour);
  for (const UpDownArrow arrow : {UpDownArrow::Up, UpDownArrow::Down}) {
    RECT part = UpDownArrowRect(hwnd, arrow);
    IntersectRect(&part, &part, &client);
    const float x = static_cast<float>(part.left);
    const float y = static_cast<float>(part.top);
    const float w = static_cast<float>(part.right - part.left);
    const float h = static_cast<float>(part.bottom - part.top);
    const UINT state = ArrowState(arrow, enabled);
    g.SetSmoothingMode(kSmoothingDefault);
    DrawPushBody(g, x, y, w, h, state, theme, kArrowCorner);
    g.SetSmoothingMode(kSmoothingAntiAlias);
    // A held arrow's glyph moves with the body, as a pushed button's caption does.
    const float shift = (state & kBodyPressed) != 0 ? 1.0f : 0.0f;
    const float size = std::max(kMinGlyph, std::min(w, h) * kGlyphShare);
    DrawArrowGlyph(g, x + (w - 1) / 2 + shift, y + (h - 1) / 2 + shift, size, DirectionOf(arrow, horizontal),
                   enabled ? kGlyphColour : kDisabledGlyphColour);
  }
}

// Composes the new look, stores it in the composition image and shows it;
// while a fade runs the screen shows the picture blended so far instead.
void UpDownSkin::Paint(HDC paintDc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int width = client.right;
  const int height = client.bottom;
  if (width < 1 || height < 1 || paintDc == nullptr) return;
  MemorySurface look = ComposeControlBackground(hwnd, client);
  if (!look) return;
  Draw(look.Dc(), client);
  CommitControlImage(hwnd, look.Dc(), false);
  const bool fading = fadeStep_ > 0 && shown_ && shownSize_.cx == width && shownSize_.cy == height;
  if (!fading) {
    StopFade();
    BitBlt(paintDc, 0, 0, width, height, look.Dc(), 0, 0, SRCCOPY);
    shown_ = std::move(look);
    shownSize_ = SIZE{width, height};
    return;
  }
  if (blendDue_) {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(fadeStep_ * kHoverFadeAlphaPerStep), 0};
    GdiAlphaBlend(shown_.Dc(), 0, 0, width, height, look.Dc(), 0, 0, width, height, blend);
    blendDue_ = false;
  }
  BitBlt(paintDc, 0, 0, width, height, shown_.Dc(), 0, 0, SRCCOPY);
}

void UpDownSkin::StartFade() {
  StopFade();
  // Nothing on the screen yet to fade from: the look shows at once.
  if (!shown_) return;
  if (SetTimer(hwnd, kUpDownFadeTimer, kHoverFadeInterval, nullptr) == 0) return;
  fadeStep_ = 1;
}

void UpDownSkin::StopFade() noexcept {
  if (fadeStep_ == 0) return;
  if (hwnd != nullptr) KillTimer(hwnd, kUpDownFadeTimer);
  fadeStep_ = 0;
  blendDue_ = false;
}

void UpDownSkin::Hover(UpDownArrow arrow) {
  if (arrow == hot_) return;
  hot_ = arrow;
  const bool fades = arrow != UpDownArrow::None && pressed_ == UpDownArrow::None && IsWindowEnabled(hwnd);
  if (fades) {
    StartFade();
  } else {
    StopFade();
  }
  Repaint();
}

LRESULT UpDownSkin::OnPaint(const Message& m) {
  // A paint asked for into a DC of the caller's draws there.
  if (m.wParam != 0) {
    Paint(reinterpret_cast<HDC>(m.wParam));
    return 0;
  }
  PaintScope paint(m.hwnd);
  Paint(paint.Dc());
  return 0;
}

LRESULT UpDownSkin::OnMouseMove(const Message& m) {
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m.hwnd, 0};
  TrackMouseEvent(&track);
  m.record->Hot().Set(m.hwnd, kUpDownHotKind);
  const UpDownArrow arrow = UpDownArrowAt(m.hwnd, MessagePoint(m.lParam));
  const LRESULT result = m.PassOn();
  if (UpDownSkin* after = m.Again().entry) after->Hover(arrow);
  return result;
}

LRESULT UpDownSkin::OnMouseLeave(const Message& m) {
  m.record->Hot().Forget(m.hwnd);
  Hover(UpDownArrow::None);
  return m.PassOn();
}

// The system control acts on the press (one step, then its auto-repeat);
// the skin only shows the held arrow.
LRESULT UpDownSkin::OnLButtonDown(const Message& m) {
  const UpDownArrow arrow = UpDownArrowAt(m.hwnd, MessagePoint(m.lParam));
  const LRESULT result = m.PassOn();
  UpDownSkin* after = m.Again().entry;
  if (after == nullptr || arrow == UpDownArrow::None || !IsWindowEnabled(m.hwnd)) return result;
  after->StopFade();
  after->pressed_ = arrow;
  after->hot_ = arrow;
  after->Repaint();
  return result;
}

LRESULT UpDownSkin::OnRelease(const Message& m) {
  const LRESULT result = m.PassOn();
  UpDownSkin* after = m.Again().entry;
  if (after == nullptr || after->pressed_ == UpDownArrow::None) return result;
  after->pressed_ = UpDownArrow::None;
  after->Repaint();
  return result;
}

// The fade's own timer steps the fade; the system control's timers (its
// auto-repeat) stay its own.
LRESULT UpDownSkin::OnTimer(const Message& m) {
  if (m.wParam != kUpDownFadeTimer) return m.PassOn();
  if (fadeStep_ == 0) {
    KillTimer(m.hwnd, kUpDownFadeTimer);
    return 0;
  }
  ++fadeStep_;
  if (fadeStep_ >= kHoverFadeLastStep) {
    StopFade();
  } else {
    blendDue_ = true;
  }
  Repaint();
  return 0;
}

LRESULT UpDownSkin::OnDestroy(const Message& m) {
  StopFade();
  return m.PassOn();
}

LRESULT UpDownSkin::PassOnThenRepaint(const Message& m) {
  const LRESULT result = m.PassOn();
  if (UpDownSkin* after = m.Again().entry) after->Repaint();
  return result;
}

LRESULT UpDownSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_PAINT: return OnPaint(m);
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE: return OnMouseMove(m);
    case WM_MOUSELEAVE: return OnMouseLeave(m);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnLButtonDown(m);
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: return OnRelease(m);
    case WM_TIMER: return OnTimer(m);
    case WM_DESTROY: return OnDestroy(m);
    case WM_WINDOWPOSCHANGING: NoteParentContainerMoved(m.hwnd); return m.PassOn();
    // The picture behind the control changed, or its look did.
    case WM_MOVE:
    case WM_SIZE:
    case WM_ENABLE:
    case WM_STYLECHANGED: return PassOnThenRepaint(m);
    default: return m.PassOn();
  }
}

void SkinUpDowns(SkinnedWindow& record, HWND parent, int, int) {
  if (!SkinEngine().controlColourHandling || parent == nullptr || !IsWindow(parent)) return;
  for (HWND child = FindWindowExA(parent, nullptr, UPDOWN_CLASSA, nullptr); child != nullptr;
       child = FindWindowExA(parent, child, UPDOWN_CLASSA, nullptr)) {
    // Taking a control twice would put the skin behind itself.
    if (GetWindowLongPtrA(child, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&UpDownWndProc)) continue;
    UpDownSkin& skin = record.UpDowns().Take(record, child, std::make_unique<UpDownSkin>());
    skin.oldWndProc = InstallWindowProc(child, &UpDownWndProc, prop::kOldProc);
    // The system drew the control before it was skinned.
    InvalidateRect(child, nullptr, FALSE);
  }
}

LRESULT CALLBACK UpDownWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<UpDownSkin>("UpDownWndProc", &UpDownWndProc, &Dispatch, hwnd, message, wParam, lParam);
}

UpDownSkin* FindUpDownSkin(HWND upDown) { return ControlEntryOfAs<UpDownSkin>(upDown); }

}  // namespace corvelle
