#include "controls/message_box_skin.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/glow_text.h"
#include "graphics/image.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/close_animation.h"
#include "skin/control_background.h"
#include "skin/control_dispatch.h"
#include "skin/control_message.h"
#include "skin/message_box.h"
#include "skin/shadow_window.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"

namespace corvelle {

// What a fade-in thread uses. The thread holds a share of it, so a stop that
// gives up waiting never closes the event or frees the data under it; the
// stop event doubles as its sleep, so a box closed early stops it at once.
struct MessageBoxFadeShared {
  HWND window = nullptr;
  UniqueKernelHandle stop;
};

namespace {

constexpr COLORREF kColourKey = RGB(255, 0, 255);
constexpr int kFadeSteps = 10;
// A stop waits this long at most for the fade thread; the thread keeps what it
// uses, so one that has not ended by then finishes on its own.
constexpr DWORD kFadeStopWaitMs = 2000;

void SetFadeAlpha(HWND window, BYTE alpha) {
  SetLayeredWindowAttributes(window, kColourKey, alpha, LWA_COLORKEY | LWA_ALPHA);
}

// Asks the box's own thread to set a fade step's alpha. The fade thread only
// keeps the time: a window's look is changed by the thread that owns it (under
// Wine a layered window changed from another thread vanished from the screen
// when that thread ended). The wait is short, so a stop never waits on it long.
UINT FadeStepMessage() {
  static const UINT message = RegisterWindowMessageA("Corvelle.MessageBoxFadeStep");
  return message;
}
constexpr UINT kFadeStepWaitMs = 200;

void SendFadeStep(HWND window, BYTE alpha) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(window, FadeStepMessage(), alpha, 0, SMTO_NORMAL, kFadeStepWaitMs, &answer);
}

std::atomic<MessageBoxFadeStep> g_fadeStep{&SendFadeStep};

DWORD WINAPI FadeInMessageBox(LPVOID parameter) {
  using Held = std::shared_ptr<MessageBoxFadeShared>;
  const std::unique_ptr<Held> held(static_cast<Held*>(parameter));
  const MessageBoxFadeShared& fade = **held;
  for (int i = 1; i <= kFadeSteps; ++i) {
    if (WaitForSingleObject(fade.stop.get(), static_cast<DWORD>(50 - 5 * i)) != WAIT_TIMEOUT) return 0;
    g_fadeStep.load()(fade.window, static_cast<BYTE>(24 * i));
  }
  return 0;
}

SIZE WindowSize(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Body colour and picture: the owner's when it is skinned, else the program's.
void BodyLook(Colour* colour, const PngBytes** picture) {
  const SkinEngineState& engine = SkinEngine();
  *colour = engine.backdropColour;
  *picture = &engine.backdropImage;
  const SkinnedWindow* owner = SkinnedWindowOf(MessageBoxOwner());
  if (owner == nullptr) return;
  if (owner->Look().bodyColour >= 0) *colour = owner->Look().bodyColour;
  if (!owner->Look().backdropImage.empty()) *picture = &owner->Look().backdropImage;
}

// Colour, picture and veils of the body, inside the current clip.
void PaintBody(Graphics& g, const GraphicsPath* path, const RectF& area, Colour colour, const PngBytes& picture) {
  SolidBrush solid(ToArgb(static_cast<COLORREF>(colour)));
  SolidBrush tint(ToArgb(static_cast<COLORREF>(colour), 150));
  SolidBrush veil(ToArgb(0xFFFFFF, 50));
  if (path != nullptr) {
    g.FillPath(solid, *path);
  } else {
    g.FillRectangle(solid, area.x, area.y, area.width, area.height);
  }
  Image image;
  if (!picture.empty() && image.LoadFromBytes(picture)) g.DrawImage(image, 0, 0);
  if (path != nullptr) {
    g.FillPath(tint, *path);
    g.FillPath(veil, *path);
  } else {
    g.FillRectangle(tint, area.x, area.y, area.width, area.height);
    g.FillRectangle(veil, area.x, area.y, area.width, area.height);
  }
}

void FillGradient(Graphics& g, float y1, float y2, Argb c1, Argb c2, float x, float y, float w, float h) {
  LinearGradientBrush brush(PointF{0, y1}, PointF{0, y2}, c1, c2);
  g.FillRectangle(brush, x, y, w, h);
}

std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthA(hwnd);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd, &text[0], length + 1)));
  return text;
}

void DrawCaptionGlyphs(Graphics& g, const SkinnedWindow& record) {
  for (const CaptionButton& b : record.Caption()) {
    Image glyph;
    if (glyph.LoadFromBytes(b.image)) g.DrawImage(glyph, b.rect.x, b.rect.y + 3);
  }
}

// Copies part of the back buffer to the window, leaving the children alone.
void CopyToWindow(HWND hwnd, const SkinnedWindow& record, int x, int y, int w, int h) {
  if (!record.BackBuffer()) return;
  WholeWindowDcScope dc(hwnd);
  if (!dc) return;
  ExcludeVisibleChildren(hwnd, dc.Dc());
  BitBlt(dc.Dc(), x, y, w, h, record.BackBuffer().Dc(), x, y, SRCCOPY);
}

// The close button's rectangle, in window coordinates.
RECT CloseButtonRect(const SkinnedWindow& record) {
  const FloatBox& b = record.Caption().At(1)->rect;
  const int x = static_cast<int>(b.x);
  const int y = static_cast<int>(b.y);
  return RECT{x, y, x + static_cast<int>(b.width), y + static_cast<int>(b.height)};
}

}  // namespace

MessageBoxSkin::~MessageBoxSkin() { StopFadeIn(); }

MessageBoxSkin& MessageBoxSkin::Of(SkinnedWindow& record) {
  if (auto* skin = dynamic_cast<MessageBoxSkin*>(record.BoxSkin())) return *skin;
  auto made = std::make_unique<MessageBoxSkin>(record);
  MessageBoxSkin& skin = *made;
  record.KeepBoxSkin(std::move(made));
  return skin;
}

MessageBoxSkin* FindMessageBoxSkin(HWND box) {
  const SkinnedWindow* record = box != nullptr ? SkinnedWindowOf(box) : nullptr;
  return record != nullptr ? dynamic_cast<MessageBoxSkin*>(record->BoxSkin()) : nullptr;
}

bool MessageBoxSkin::StartFadeIn() {
  if (fade_ != nullptr) return false;
  const HWND hwnd = record_.Window();
  fade_ = std::make_shared<MessageBoxFadeShared>();
  fade_->window = hwnd;
  fade_->stop.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (fade_->stop) {
    auto* held = new std::shared_ptr<MessageBoxFadeShared>(fade_);
    fadeThread_.reset(CreateThread(nullptr, 0, FadeInMessageBox, held, 0, nullptr));
    if (!fadeThread_) delete held;
  }
  if (!fadeThread_) {
    // No thread: show the box at its final alpha rather than never.
    SetFadeAlpha(hwnd, 240);
    return false;
  }
  return true;
}

// Stops the thread and waits for it, a bounded time.
void MessageBoxSkin::StopFadeIn() {
  if (!fadeThread_) return;
  SetEvent(fade_->stop.get());
  WaitForSingleObject(fadeThread_.get(), kFadeStopWaitMs);
  fadeThread_.reset();
}

void MessageBoxSkin::ForgetFadeIn() {
  StopFadeIn();
  fade_.reset();
}

bool MessageBoxSkin::FadeInRunning() const {
  return fadeThread_ && WaitForSingleObject(fadeThread_.get(), 0) == WAIT_TIMEOUT;
}

bool StartMessageBoxFadeIn(HWND hwnd) {
  SkinnedWindow* record = hwnd != nullptr ? SkinnedWindowOf(hwnd) : nullptr;
  return record != nullptr && MessageBoxSkin::Of(*record).StartFadeIn();
}

void StopMessageBoxFadeIn(HWND hwnd) {
  if (hwnd != nullptr) {
    if (MessageBoxSkin* skin = FindMessageBoxSkin(hwnd)) skin->StopFadeIn();
    return;
  }
  for (const auto& record : SkinEngine().skinnedWindows) {
    if (auto* skin = dynamic_cast<MessageBoxSkin*>(record->BoxSkin())) skin->StopFadeIn();
  }
}

void ForgetMessageBoxFadeIn(HWND hwnd) {
  if (MessageBoxSkin* skin = FindMessageBoxSkin(hwnd)) skin->ForgetFadeIn();
}

bool MessageBoxFadeInRunning(HWND hwnd) {
  if (hwnd != nullptr) {
    const MessageBoxSkin* skin = FindMessageBoxSkin(hwnd);
    return skin != nullptr && skin->FadeInRunning();
  }
  for (const auto& record : SkinEngine().skinnedWindows) {
    const auto* skin = dynamic_cast<const MessageBoxSkin*>(record->BoxSkin());
    if (skin != nullptr && skin->FadeInRunning()) return true;
  }
  return false;
}

void SetMessageBoxFadeStep(MessageBoxFadeStep step) { g_fadeStep.store(step != nullptr ? step : &SendFadeStep); }

LRESULT MessageBoxHitTest(HWND hwnd, LPARAM lParam) {
  const SkinnedWindow* record = SkinnedWindowOf(hwnd);
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  RECT r{};
  GetWindowRect(hwnd, &r);
  const int buttonsLeft = record != nullptr ? record->Caption().Band().left : 0;
  if (x > r.left + buttonsLeft && x < r.right - 5 && y > r.top + 3 && y <= r.top + 20) return HTCLOSE;
  if (y > r.top + 25) return HTCLIENT;
  return HTCAPTION;
}

void PaintMessageBox(HWND hwnd) {
  if (SkinnedWindow* record = SkinnedWindowOf(hwnd)) MessageBoxSkin::Of(*record).Paint();
}

void MessageBoxSkin::Paint() {
  const HWND hwnd = record_.Window();
  const SIZE size = WindowSize(hwnd);
  const int W = size.cx;
  const int H = size.cy;
  const int B = record_.ButtonBandHeight();
  if (W <= 0 || H <= 0) return;
  record_.BackBuffer() = MemorySurface(W, H);
  if (!record_.BackBuffer()) return;
  // Kept for whoever looks for the buffer's bitmap by the window's properties.
  WriteProp(hwnd, prop::kMessageBoxBitmap, reinterpret_cast<LONG_PTR>(record_.BackBuffer().Bitmap()));
  Colour colour = 0;
  const PngBytes* picture = nullptr;
  BodyLook(&colour, &picture);
  {
    SurfaceGraphics surface(record_.BackBuffer().Dc());
    Graphics& g = surface.Get();
    g.SetSmoothingMode(kSmoothingAntiAlias);
    g.SetInterpolationMode(kInterpolationHighQualityBicubic);
    GraphicsPath body(0);
    AddEvenRoundedRectangle(body, 0, 0, static_cast<float>(W - 1), static_cast<float>(H - 1), 6);
    const RectF whole{0, 0, static_cast<float>(W), static_cast<float>(H)};
    PaintBody(g, &body, whole, colour, *picture);

    g.SetClip(body);
    const float w = static_cast<float>(W);
    FillGradient(g, 0, 31, ToArgb(0xFFFFFF, 60), ToArgb(0xFFFFFF, 150), 0, 0, w, 30);
    FillGradient(g, 29, static_cast<float>(H - B + 6), ToArgb(0xFFFFFF, 150), ToArgb(0xFFFFFF, 225), 0, 30, w,
                 static_cast<float>(H - B - 30));
    FillGradient(g, static_cast<float>(H - B), static_cast<float>(H), ToArgb(0xFFFFFF, 220), ToArgb(0xFFFFFF, 100), 0,
                 static_cast<float>(H - B), w, static_cast<float>(B));

    g.SetSmoothingMode(kSmoothingDefault);
    g.SetPixelOffsetMode(0);
    g.DrawLine(Pen(ToArgb(0xFFFFFF), 1), 2, H - B, W - 2, H - B);
    g.DrawLine(Pen(ToArgb(0, 60), 1), 2, H - B, W - 2, H - B);

    g.SetSmoothingMode(kSmoothingAntiAlias);
    g.SetInterpolationMode(kInterpolationHighQualityBicubic);
    g.ResetClip();
    g.DrawPath(Pen(ToArgb(0xFFFFFF, 200), 1), body);
    g.DrawPath(Pen(ToArgb(0, 150), 1), body);

    const std::string title = WindowText(hwnd);
    GlowTextOptions options;
    options.blur = 4;
    options.family = "黑体";
    options.style = 0;
    options.size = 12;
    options.hAlign = 0;
    options.vAlign = 1;
    DrawGlowText(g, title.c_str(), RectF{8, -3, w, 30}, 0x000000, 0xFFFFFF, options);
    DrawCaptionGlyphs(g, record_);
  }
  closeHot_ = false;
  record_.Repaint().SetFullDue(false);
  CopyToWindow(hwnd, record_, 0, 0, W, H);
}

// Has the box show the close button from its back buffer now: the button
// lies across the frame and the client area, so both paints are asked for,
// and both only copy the buffer.
MessageBoxSkin* MessageBoxSkin::ShowCloseButton() {
  const HWND hwnd = record_.Window();
  RECT outer{};
  POINT origin{0, 0};
  if (!GetWindowRect(hwnd, &outer) || !ClientToScreen(hwnd, &origin)) return this;
  RECT area = CloseButtonRect(record_);
  OffsetRect(&area, outer.left - origin.x, outer.top - origin.y);  // client coordinates
  UniqueRegion region(CreateRectRgnIndirect(&area));
  if (!region) return this;
  presentOnly_ = true;
  RedrawWindow(hwnd, nullptr, region.get(), RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  MessageBoxSkin* again = FindMessageBoxSkin(hwnd);
  if (again != nullptr) again->presentOnly_ = false;
  return again;
}

// The close button alone, hot or normal, drawn into the back buffer and shown.
MessageBoxSkin* MessageBoxSkin::PaintCloseButton(bool hot) {
  if (!record_.BackBuffer() || record_.Caption().Count() == 0) return this;
  const FloatBox& b = record_.Caption().At(1)->rect;
  const SIZE size = WindowSize(record_.Window());
  {
    SurfaceGraphics surface(record_.BackBuffer().Dc());
    Graphics& g = surface.Get();
    g.SetSmoothingMode(kSmoothingAntiAlias);
    g.SetInterpolationMode(kInterpolationHighQualityBicubic);
    g.SetClip(RectF{b.x, b.y + 2, b.width - 2, b.height});
    if (hot) {
      GraphicsPath outer(0);
      AddRoundedRectangle(outer, b.x + 6, b.y + 2, b.width - 12, b.height - 4, 5);
      LinearGradientBrush red(PointF{b.x + 3, b.y + 2}, PointF{b.x + 3, b.y + b.height - 2}, ToArgb(0xFFFFFF, 10),
                              ToArgb(0x0000FF, 200));
      g.FillPath(red, outer);
      g.DrawPath(Pen(ToArgb(0, 100), 1), outer);
      GraphicsPath inner(0);
      AddRoundedRectangle(inner, b.x + 7, b.y + 3, b.width - 14, b.height - 6, 3);
      g.DrawPath(Pen(ToArgb(0xFFFFFF, 130), 1), inner);
    } else {
      Colour colour = 0;
      const PngBytes* picture = nullptr;
      BodyLook(&colour, &picture);
      PaintBody(g, nullptr, RectF{b.x, b.y, b.width, b.height + 2}, colour, *picture);
      FillGradient(g, 0, 31, ToArgb(0xFFFFFF, 60), ToArgb(0xFFFFFF, 150), 0, 0, static_cast<float>(size.cx), 31);
    }
    g.ResetClip();
    Image glyph;
    if (glyph.LoadFromBytes(record_.Caption().At(1)->image)) g.DrawImage(glyph, b.x, b.y + 3);
  }
  return ShowCloseButton();
}

// Shows the back buffer again: the close button's part when only that
// changed, else the whole box.
void MessageBoxSkin::PresentBackBuffer() const {
  const HWND hwnd = record_.Window();
  if (presentOnly_ && record_.Caption().Count() > 0) {
    const RECT close = CloseButtonRect(record_);
    CopyToWindow(hwnd, record_, close.left, close.top, close.right - close.left, close.bottom - close.top);
    return;
  }
  const SIZE size = WindowSize(hwnd);
  CopyToWindow(hwnd, record_, 0, 0, size.cx, size.cy);
}

LRESULT MessageBoxSkin::OnSize(const WindowMessage& m) {
  const SIZE size = WindowSize(m.hwnd);
  SetRoundedWindowRegion(m.hwnd, size.cx, size.cy, true);
  // Setting the region repaints the box; the record is looked up again after it.
  if (SkinnedWindow* record = SkinnedWindowOf(m.hwnd)) LayOutMessageBoxCloseButton(*record, size.cx);
  return m.PassOn();
}

LRESULT MessageBoxSkin::OnActivate(const WindowMessage& m) {
  RemoveMessageBoxHook();
  return m.PassOn();
}

LRESULT MessageBoxSkin::OnSetFocus(const WindowMessage& m) {
  // The system hands the focus to the dialog itself when the dialog ends.
  StopFadeIn();
  record_.Repaint().SkipShowPaint();  // no fade-in any more for a box on its way out
  const HWND shadow = record_.Shadow().Window();
  if (shadow != nullptr && IsWindow(shadow)) ShowWindow(shadow, SW_HIDE);
  PlayCloseAnimation(m.hwnd, kCloseShrink);
  return m.PassOn();
}

LRESULT MessageBoxSkin::OnPaint(const WindowMessage& m) {
  {
    PaintScope paint(m.hwnd);
    if (presentOnly_ && record_.BackBuffer()) {
      PresentBackBuffer();
    } else {
      Paint();
    }
  }
  if (fade_ == nullptr && !record_.Repaint().HiddenBefore()) StartFadeIn();
  return DefWindowProcA(m.hwnd, m.message, m.wParam, m.lParam);
}

// The frame is part of the box's picture: once the box has been drawn, its
// frame paints show the back buffer; before, the first paint draws it all.
LRESULT MessageBoxSkin::OnNcPaint(const WindowMessage&) {
  if (record_.BackBuffer() && !record_.Repaint().FullDue()) PresentBackBuffer();
  return 0;
}

LRESULT MessageBoxSkin::OnShowWindow(const WindowMessage& m) {
  const HWND shadow = record_.Shadow().Window();
  if (shadow != nullptr && IsWindow(shadow) && !record_.Placement().Maximised()) {
    if (m.wParam != 0) {
      ShowWindow(shadow, SW_SHOWNA);
      MoveShadow(m.hwnd, false);
    } else {
      ShowWindow(shadow, SW_HIDE);
    }
  }
  return m.PassOn();
}

LRESULT MessageBoxSkin::OnDrawItem(const WindowMessage& m) {
  if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam)) DispatchButtonDrawItem(*item);
  return m.PassOn();
}

LRESULT MessageBoxSkin::OnWindowPosChanging(const WindowMessage& m) {
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.lParam);
  if (pos != nullptr && record_.Shadow().Window() != nullptr) {
    if (std::optional<IntBox> target = ShadowTargetBox(m.hwnd, *pos)) MoveShadow(m.hwnd, false, target);
  }
  return m.PassOn();
}

LRESULT MessageBoxSkin::Close(const WindowMessage& m) {
  const HWND hwnd = m.hwnd;
  ForgetMessageBoxFadeIn(hwnd);
  SkinnedWindow& r = *m.record;
  r.Caption().DestroyTips();
  r.BackBuffer().Reset();
  r.Title().ForgetGround();
  r.Status().ForgetGround();
  r.Composition().Reset();
  RemoveWindowProperty(hwnd, prop::kMessageBoxOldObject);
  RemoveWindowProperty(hwnd, prop::kMessageBoxBitmap);
  RestoreWindowProc(hwnd, &MessageBoxSkinProc, SavedWindowProc(hwnd, prop::kOldProc));
  RemoveSkinnedWindow(m.record);  // the box's skin goes with its record
  const LRESULT result = m.PassOn();
  RemoveWindowProperty(hwnd, prop::kOldProc);
  return result;
}

LRESULT MessageBoxSkin::OnNcMouseMove(const WindowMessage& m) {
  if (m.wParam == HTCLOSE) {
    if (!closeHot_) {
      if (MessageBoxSkin* again = PaintCloseButton(true)) again->closeHot_ = true;
    }
    return 0;
  }
  if (closeHot_) {
    if (MessageBoxSkin* again = PaintCloseButton(false)) again->closeHot_ = false;
  }
  return m.PassOn();
}

LRESULT MessageBoxSkin::OnNcLButtonDown(const WindowMessage& m) {
  if (m.wParam == HTCLOSE) return 0;
  if (m.wParam == HTCAPTION) {
    GetWindowRect(m.hwnd, &dragStartRect_);
    dragging_ = true;
  }
  return m.PassOn();
}

LRESULT MessageBoxSkin::OnNcLButtonUp(const WindowMessage& m) {
  dragging_ = false;
  if (m.wParam == HTCLOSE) {
    SendMessageA(m.hwnd, WM_CLOSE, 0, 0);
    return 0;
  }
  return m.PassOn();
}

LRESULT MessageBoxSkin::OnChangeUiState(const WindowMessage& m) {
  if (LOWORD(m.wParam) == UIS_INITIALIZE) return 0;
  return m.PassOn();
}

LRESULT MessageBoxSkin::Handle(const WindowMessage& m) {
  switch (m.message) {
    case WM_SIZE: return OnSize(m);
    case WM_ACTIVATE: return OnActivate(m);
    case WM_SETFOCUS: return OnSetFocus(m);
    case WM_PAINT: return OnPaint(m);
    case WM_SHOWWINDOW: return OnShowWindow(m);
    case WM_DRAWITEM: return OnDrawItem(m);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(m);
    case WM_NCHITTEST: return MessageBoxHitTest(m.hwnd, m.lParam);
    case WM_NCPAINT: return OnNcPaint(m);
    case WM_NCACTIVATE: return 1;
    case WM_NCMOUSEMOVE: return OnNcMouseMove(m);
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(m);
    case WM_NCLBUTTONUP: return OnNcLButtonUp(m);
    case WM_CHANGEUISTATE: return OnChangeUiState(m);
    default: return m.PassOn();
  }
}

namespace {

LRESULT Dispatch(const WindowMessage& m) {
  if (m.message == WM_NCDESTROY) return MessageBoxSkin::Close(m);
  return MessageBoxSkin::Of(*m.record).Handle(m);
}

}  // namespace

LRESULT CALLBACK MessageBoxSkinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The fade thread's steps come whether or not the box is still skinned.
  if (message == FadeStepMessage()) {
    SetFadeAlpha(hwnd, static_cast<BYTE>(wParam));
    return 0;
  }
  return RunWindowSkin("MessageBoxSkinProc", &MessageBoxSkinProc, &Dispatch, hwnd, message, wParam, lParam);
}

}  // namespace corvelle
