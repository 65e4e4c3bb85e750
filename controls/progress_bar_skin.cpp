/*
 * Replaces the drawing of system progress bars while the system control goes on keeping position
 * and range. SkinProgressBars attaches a skin and a window procedure to the bars of a parent;
 * messages then run from ProgressWndProc through Dispatch to Handle. Both paint messages end in
 * Paint, which composes the picture off screen over the background behind the bar and copies it to
 * the window. Paint also remembers the ProgressLook it drew from, and PassOnThenRepaint compares
 * that with the control's present state to decide whether another picture is due.
 */
#include "controls/progress_bar_skin.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "graphics/assets.h"
#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

using ProgressMessage = ProgressBarSkin::Message;

constexpr int kInterpolationHighQualityBilinear = 6;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// Asks the control itself, so the skin keeps no copy of position or range that could go stale.
// These queries come back through ProgressWndProc, where Handle passes them on untouched.
ProgressLook ReadLook(HWND bar) {
  ProgressLook look;
  RECT window{};
  GetWindowRect(bar, &window);
  look.width = window.right - window.left;
  look.height = window.bottom - window.top;
  look.position = static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0));
  PBRANGE range{};
  SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  look.low = range.iLow;
  look.high = range.iHigh;
  return look;
}

ByteView GlowPicture(int kind) {
  switch (kind) {
    case kProgressGlowWhite: return assets::ProgressGlowWhite();
    case kProgressGlowCyan: return assets::ProgressGlowCyan();
    default: return assets::ProgressGlowSoft();
  }
}

void AddBarShape(GraphicsPath& path, bool square, float x, float y, float width, float height, int corner) {
  if (square) {
    path.AddRectangle(RectF{x, y, width, height});
  } else {
    AddRoundedRectangle(path, x, y, width, height, corner);
  }
}

// A one-pixel pen is centred on its path, so the outline ends at w - 1 to stay inside the window:
// a bar 100 wide is outlined from 0 to 99. The same outline is drawn twice, and the translucent
// frame colour blends over the white.
void DrawFrameAndPanel(Graphics& g, const ProgressBarSkin& e, float w, float h) {
  GraphicsPath frame(0);
  AddBarShape(frame, e.Square(), 0, 0, w - 1, h - 1, 5);
  Pen light(ToArgb(kWhite, 160), 1.0f);
  g.DrawPath(light, frame);
  Pen edge(ToArgb(static_cast<COLORREF>(e.FrameColour()), 120), 1.0f);
  g.DrawPath(edge, frame);
  // At three pixels or less in either direction no room is left inside the frame, and only the
  // frame is drawn.
  if (w - 3 <= 0 || h - 3 <= 0) return;
  GraphicsPath panel(0);
  AddBarShape(panel, e.Square(), 1, 1, w - 3, h - 3, 3);
  const PointF end = e.Vertical() ? PointF{w - 1, 0} : PointF{0, h - 1};
  LinearGradientBrush brush(PointF{0, 0}, end, ToArgb(kWhite, 160),
                            e.Square() ? ToArgb(kWhite, 160) : ToArgb(kBlack, 30));
  g.FillPath(brush, panel);
}

// The filled part from (x, y), d wide and c high.
void DrawFilled(Graphics& g, const ProgressBarSkin& e, float x, float y, float d, float c, PointF from, PointF to) {
  // Two pixels are kept free of the panel's edge: a smaller part shows nothing.
  if (d - 2 <= 0 || c - 2 <= 0) return;
  GraphicsPath path(0);
  if (e.Square()) {
    AddBarShape(path, true, x + 1, y + 1, d - 2, c - 2, 0);
  } else {
    AddBarShape(path, false, x, y + 1, d - 2, c - 2, 3);
  }
  const COLORREF bar = static_cast<COLORREF>(e.BarColour());
  // The callers choose `from` and `to` across the bar, not along it, so the shading stays the same
  // as the filled part grows.
  LinearGradientBrush brush(from, to, e.Square() ? ToArgb(bar, 220) : ToArgb(kWhite, 100), ToArgb(bar, 220));
  // The clip keeps the glow inside the filled part: the picture is drawn at its own width wherever
  // the offset puts it, even partly left of the bar.
  g.SetClip(path);
  g.FillPath(brush, path);
  if (e.Square()) {
    Pen pen(ToArgb(bar, 255), 1.0f);
    g.DrawPath(pen, path);
  }
  if (e.Animated() && !e.Vertical()) {
    Bitmap glow;
    if (glow.LoadFromBytes(ByteSpan(GlowPicture(e.GlowKind())))) {
      g.DrawImage(glow, static_cast<float>(e.GlowOffset()), 0.0f, static_cast<float>(glow.Width()), c);
    }
  }
  g.ResetClip();
}

void DrawProgressBar(HDC surface, const ProgressBarSkin& e, const ProgressLook& look) {
  SurfaceGraphics canvas(surface);
  Graphics& g = canvas.Get();
  g.SetSmoothingMode(kSmoothingAntiAlias);
  g.SetInterpolationMode(kInterpolationHighQualityBilinear);
  const float w = static_cast<float>(look.width);
  const float h = static_cast<float>(look.height);
  DrawFrameAndPanel(g, e, w, h);
  if (e.Vertical()) {
    // A vertical bar fills from the bottom. With height 200, range 0 to 100 and position 25, c is
    // 50 and the filled part starts at y = 150.
    const float c = static_cast<float>(ProgressFilledSize(look.position, look.low, look.high, look.height));
    if (c > 0) DrawFilled(g, e, 0, h - c, w, c, PointF{0, h - c}, PointF{w - 1, h - c});
  } else {
    const float d = static_cast<float>(ProgressFilledSize(look.position, look.low, look.high, look.width));
    if (d > 0) DrawFilled(g, e, 0, 0, d, h, PointF{0, 0}, PointF{0, h - 1});
  }
}

LRESULT Dispatch(const ProgressMessage& m) {
  // Only the end of the bar's window reaches here without a skin.
  if (m.message == WM_NCDESTROY) return ProgressBarSkin::Close(m);
  return m.entry->Handle(m);
}

}  // namespace

LRESULT ProgressBarSkin::Close(const Message& m) {
  return CloseControlSkin(m, [](ProgressBarSkin& skin) {
    skin.StopGlow();
    skin.painted_ = false;
  });
}

// Only stores the settings. The timer is started by OnShowWindow, and one that is already running
// goes on until the bar is hidden or destroyed.
void ProgressBarSkin::SetGlow(bool animated, int kind, int reset) noexcept {
  animated_ = animated;
  glowKind_ = kind;
  glowReset_ = reset;
}

// A glowTimer_ of 0 means no timer runs, so hiding, WM_DESTROY and Close can each call this
// without regard to the others.
void ProgressBarSkin::StopGlow() noexcept {
  if (glowTimer_ == 0) return;
  KillTimer(hwnd, glowTimer_);
  glowTimer_ = 0;
}

// The system control may have drawn only the part it changed, or drawn it
// itself: once its state no longer matches the picture on the screen, the
// whole picture is drawn again at once.
LRESULT ProgressBarSkin::PassOnThenRepaint(const Message& m) {
  const LRESULT result = m.PassOn();
  // The skin may be gone once the message has been passed on, so it is looked up again and its
  // fields are read through `after.entry`, not through `this`.
  const Message after = m.Again();
  if (after.entry == nullptr || !IsWindow(m.hwnd)) return result;
  if (!after.entry->painted_ || ReadLook(m.hwnd) != after.entry->paintedLook_) RepaintProgressBar(m.hwnd);
  return result;
}

LRESULT ProgressBarSkin::OnDestroy(const Message& m) {
  StopGlow();
  return m.PassOn();
}

// The bar's look covers its frame too, so both paints draw the whole window.
void ProgressBarSkin::PaintWholeBar() {
  WholeWindowDcScope dc(hwnd);
  if (dc) Paint(dc.Dc());
}

LRESULT ProgressBarSkin::OnPaint(const Message& m) {
  {
    // The drawing uses a whole-window DC of its own; the paint scope is there for WM_PAINT itself,
    // which keeps coming while the update region is not validated.
    PaintScope paint(m.hwnd);
    // The whole bar, not only the part the system asked for.
    PaintWholeBar();
  }
  return 0;
}

LRESULT ProgressBarSkin::OnShowWindow(const Message& m) {
  if (m.wParam != 0) {
    if (!vertical_ && animated_ && glowTimer_ == 0) {
      // For a timer that belongs to a window, SetTimer's result only tells success from failure.
      // KillTimer and WM_TIMER go by the identifier passed in, so that is what is kept.
      if (SetTimer(m.hwnd, kProgressGlowTimer, kProgressGlowPeriod, nullptr) != 0) glowTimer_ = kProgressGlowTimer;
    }
  } else {
    StopGlow();
  }
  return m.PassOn();
}

// Not passed on, because the system's own border would be drawn over the skin's frame.
LRESULT ProgressBarSkin::OnNcPaint(const Message&) {
  PaintWholeBar();
  return 1;
}

// The glow's own timer moves the glow; the system control's timers (its
// marquee and the like) stay its own.
LRESULT ProgressBarSkin::OnTimer(const Message& m) {
  if (glowTimer_ == 0 || m.wParam != glowTimer_) return PassOnThenRepaint(m);
  // This only marks the bar for painting; the WM_PAINT comes later and already sees the offset
  // moved below.
  InvalidateRect(m.hwnd, nullptr, FALSE);
  glowOffset_ += kProgressGlowStep;
  RECT window{};
  GetWindowRect(m.hwnd, &window);
  // With a bar 200 wide and glowReset_ 50, the step from 195 reaches 200 and the glow starts again
  // at -50, sliding in from the left.
  if (glowOffset_ >= window.right - window.left) glowOffset_ = -glowReset_;
  return 0;
}

LRESULT ProgressBarSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_DESTROY: return OnDestroy(m);
    // The picture includes the background behind the bar, which differs at the new place.
    case WM_MOVE: RepaintProgressBar(m.hwnd); return m.PassOn();
    case WM_PAINT: return OnPaint(m);
    // Returning 1 reports the background as erased. Paint covers the whole bar anyway, and a
    // separate erase would flicker.
    case WM_ERASEBKGND: SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT); return 1;
    case WM_SHOWWINDOW: return OnShowWindow(m);
    case WM_WINDOWPOSCHANGING: NoteParentContainerMoved(m.hwnd); return m.PassOn();
    case WM_NCPAINT: return OnNcPaint(m);
    case WM_TIMER: return OnTimer(m);
    // Whatever changes the position or the range: the picture follows.
    case PBM_SETPOS:
    case PBM_DELTAPOS:
    case PBM_STEPIT:
    case PBM_SETRANGE:
    case PBM_SETRANGE32:
    case PBM_SETSTATE: return PassOnThenRepaint(m);
    default: return m.PassOn();
  }
}

void ProgressBarSkin::Paint(HDC hdc) {
  if (hwnd == nullptr || !IsWindow(hwnd) || hdc == nullptr) return;
  // Read once, so the picture and the paintedLook_ stored at the end describe the same state.
  const ProgressLook look = ReadLook(hwnd);
  if (look.width < 1 || look.height < 1) return;
  MemorySurface surface = ComposeControlBackground(hwnd, RECT{0, 0, look.width, look.height});
  if (!surface) return;
  DrawProgressBar(surface.Dc(), *this, look);
  CommitControlImage(hwnd, surface.Dc(), true);
  BitBlt(hdc, 0, 0, look.width, look.height, surface.Dc(), 0, 0, SRCCOPY);
  // Set only after the copy. A paint that gave up earlier leaves the old record, so a later
  // PassOnThenRepaint still sees the difference and tries again.
  painted_ = true;
  paintedLook_ = look;
}

// Has to cover each field of ProgressLook: a change in a field left out here would not lead to a
// new picture.
bool operator==(const ProgressLook& a, const ProgressLook& b) {
  return a.width == b.width && a.height == b.height && a.position == b.position && a.low == b.low && a.high == b.high;
}

int ProgressFilledSize(int position, int low, int high, int size) {
  if (high <= low || size <= 0) return 0;
  // Worked in 64 bits because both the differences and the product can exceed an int with a wide
  // range. Position 15 in 10 to 20 over 99 pixels gives 5 * 99 / 10 = 49. A position below `low`
  // comes out negative and is clamped to 0; one above `high` is clamped to `size`.
  const std::int64_t filled =
      (static_cast<std::int64_t>(position) - low) * size / (static_cast<std::int64_t>(high) - low);
  return static_cast<int>(std::clamp<std::int64_t>(filled, 0, size));
}

void SkinProgressBars(SkinnedWindow& record, HWND parent) {
  if (!SkinEngine().controlColourHandling || parent == nullptr || !IsWindow(parent)) return;
  for (HWND child = FindWindowExA(parent, nullptr, PROGRESS_CLASSA, nullptr); child != nullptr;
       child = FindWindowExA(parent, child, PROGRESS_CLASSA, nullptr)) {
    // Taking a bar twice would put the skin behind itself.
    if (GetWindowLongPtrA(child, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ProgressWndProc)) continue;
    // Orientation and theme colour are read once, here, and handed to the skin's constructor.
    const bool vertical = (GetWindowLongPtrA(child, GWL_STYLE) & PBS_VERTICAL) != 0;
    // The skin enters the list before the procedure is installed, since Dispatch uses the entry
    // unchecked for everything but WM_NCDESTROY.
    ProgressBarSkin& skin = record.ProgressBars().Take(
        record, child, std::make_unique<ProgressBarSkin>(vertical, SkinEngine().themeColour));
    skin.oldWndProc = InstallWindowProc(child, &ProgressWndProc, prop::kOldProc);
  }
}

LRESULT CALLBACK ProgressWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<ProgressBarSkin>("ProgressWndProc", &ProgressWndProc, &Dispatch, hwnd, message, wParam, lParam);
}

// RDW_UPDATENOW has WM_PAINT handled before this returns, so the new picture does not wait for the
// message queue. Invalidating the client area is enough, as OnPaint draws the frame too.
void RepaintProgressBar(HWND bar) { RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

void PaintProgressBar(ProgressBarSkin& skin, HDC hdc) {
  if (hdc == nullptr) {
    if (skin.hwnd != nullptr && IsWindow(skin.hwnd)) RepaintProgressBar(skin.hwnd);
    return;
  }
  skin.Paint(hdc);
}

ProgressBarSkin* FindProgressBarSkin(HWND bar) { return ControlEntryOfAs<ProgressBarSkin>(bar); }

}  // namespace corvelle
