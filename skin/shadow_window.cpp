#include "skin/shadow_window.h"

#include <gdiplus.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <utility>

#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"

namespace corvelle {

namespace {

constexpr int kDefaultShadowSize = 10;
// Opacity of the stroke before blurring; BlurPicture raises it, so the finished shadow can be
// denser than this.
constexpr int kDefaultShadowAlpha = 80;
constexpr float kOutlineWidth = 10.0f;

std::atomic<std::size_t> g_renderCount{0};

SkinnedWindow* OwnerRecord(HWND owner) { return SkinnedWindowOf(owner); }

// Only the shadow class's windows keep a link in their user data.
bool IsShadowWindow(HWND window) {
  // A window whose procedure has been replaced no longer passes, and its link can then be neither
  // read nor cleared through ShadowLink.
  return window != nullptr && reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) == &ShadowWndProc;
}

// What other code may read off a shadow window: its look and its owner.
void WriteShadowProperties(HWND shadow, const ShadowLink& link) {
  // These are copies: PaintShadow takes its values from the link, so writing a property does not
  // change the picture.
  const ShadowLook& look = link.Look();
  WriteProp(shadow, prop::kShadowSize, look.size);
  WriteProp(shadow, prop::kShadowColour, look.colour);
  WriteProp(shadow, prop::kShadowSides, look.sides);
  WriteProp(shadow, prop::kShadowAlpha, look.alpha);
  WriteProp(shadow, prop::kShadowOwner, reinterpret_cast<LONG_PTR>(link.Owner()));
}

// A graphics object over the pixels of the 32-bit DIB selected into `dc`,
// read as premultiplied ARGB: what UpdateLayeredWindow expects.
class PremultipliedGraphics {
 public:
  // When a test fails the graphics object stays empty, so the caller has to check Get() before
  // drawing.
  explicit PremultipliedGraphics(HDC dc) {
    DIBSECTION dib{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
    // smaller size, and they offer no pixel memory to draw in.
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == nullptr ||
        dib.dsBm.bmBitsPixel != 32) {
      return;
    }
    // GDI may still hold batched calls for this bitmap; they must land before GDI+ touches the
    // memory directly.
    GdiFlush();
    const int stride = dib.dsBm.bmWidthBytes;
    auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    BYTE* scan0 = bits;
    int step = stride;
    // With 100 rows of 400 bytes, scan0 becomes bits + 39600 and step -400, so row 0 is the last
    // in memory and row 99 is at bits.
    if (dib.dsBmih.biHeight > 0) {  // bottom-up: the first row is last in memory
      scan0 = bits + static_cast<std::ptrdiff_t>(dib.dsBm.bmHeight - 1) * stride;
      step = -stride;
    }
    Gdiplus::GpBitmap* native = nullptr;
    // The GDI+ bitmap uses this memory without copying it, so drawing lands in the DC's own
    // bitmap, which must outlive this object.
    if (RecordStatus(Gdiplus::DllExports::GdipCreateBitmapFromScan0(dib.dsBm.bmWidth, dib.dsBm.bmHeight, step,
                                                                    PixelFormat32bppPARGB, scan0, &native))) {
      pixels_.Adopt(native);
      graphics_.CreateFromImage(pixels_);
    }
  }
  PremultipliedGraphics(const PremultipliedGraphics&) = delete;
  PremultipliedGraphics& operator=(const PremultipliedGraphics&) = delete;

  Graphics& Get() { return graphics_; }

 private:
  Bitmap pixels_;  // outlives the graphics object
  Graphics graphics_;
};

// The bicubic interpolation matters most: it mixes neighbouring pixels as BlurPicture shrinks and
// enlarges, and that mixing is the blur.
void UseBlurQuality(Graphics& g) {
  g.SetSmoothingMode(kSmoothingAntiAlias);
  g.SetTextRenderingHint(3);  // anti-aliased, grid-fitted
  g.SetInterpolationMode(kInterpolationHighQualityBicubic);
  g.SetPixelOffsetMode(3);  // none
}

int RoundHalfAway(double value) { return static_cast<int>(std::lround(value)); }

// The outline stroke of the soft shadow, before blurring.
bool StrokeOutline(Bitmap& picture, int sides, int s, Colour colour, int alpha, int W, int H, bool unframed) {
  if (!picture.CreateEmpty(W, H)) return false;
  Graphics g;
  if (!g.CreateFromImage(picture)) return false;
  UseBlurQuality(g);
  Pen pen(ToArgb(static_cast<COLORREF>(colour), static_cast<unsigned>(alpha)), kOutlineWidth);
  GraphicsPath path(0);
  // The top edge moves down as s grows, and the unframed height loses the same amount, so its
  // bottom stays 2 pixels inside the owner's. For a 200 × 100 owner and s = 10 the picture is 220
  // × 120, k15 is 2, and the unframed outline runs from (12, 12) to (208, 108).
  const int k15 = RoundHalfAway(0.15 * s);
  const int k18 = RoundHalfAway(0.18 * s);
  // Here the outline follows the picture's own edge, so the outer half of the 10-pixel stroke
  // falls outside and is lost.
  if (sides == kShadowUncut) {
    AddRoundedRectangle(path, 0, 0, static_cast<float>(W), static_cast<float>(H), 1);
    return g.DrawPath(pen, path);
  }
  if (unframed) {
    return g.DrawRectangle(pen, static_cast<float>(s + 2), static_cast<float>(s + k15),
                           static_cast<float>(W - 2 * s - 4), static_cast<float>(H - 2 * s - 2 - k15));
  }
  AddRoundedRectangle(path, static_cast<float>(s + 3), static_cast<float>(s + k18), static_cast<float>(W - 2 * s - 4),
                      static_cast<float>(H - 2 * s - 2 - k15), 1);
  return g.DrawPath(pen, path);
}

// Shrinks the picture by 0.6 × s, lets its alpha build up four times, and
// enlarges it again: a cheap blur.
bool BlurPicture(Bitmap& picture, int s, int W, int H) {
  // For s = 10 the divisor is 6, so 220 × 120 shrinks to 36 × 20. A size of zero or less gives
  // 1.0, which avoids dividing by zero and keeps the full size.
  const double m = s > 0 ? 0.6 * s : 1.0;
  const int w = static_cast<int>(std::floor(W / m));
  const int h = static_cast<int>(std::floor(H / m));
  // GDI+ has no empty bitmaps; the caller then draws no soft shadow.
  if (w < 1 || h < 1) return false;
  Bitmap small;
  Bitmap built;
  Bitmap blurred;
  if (!small.CreateEmpty(w, h) || !built.CreateEmpty(w, h) || !blurred.CreateEmpty(W, H)) return false;
  {
    Graphics g;
    if (!g.CreateFromImage(small)) return false;
    UseBlurQuality(g);
    g.DrawImage(picture, 0, 0, static_cast<float>(w), static_cast<float>(h));
  }
  {
    Graphics g;
    if (!g.CreateFromImage(built)) return false;
    UseBlurQuality(g);
    // Each pass lays the same picture over the last, so an opacity a grows to 1 - (1 - a)^4: an
    // alpha of 80 ends near 198, while fully transparent pixels stay so.
    for (int i = 0; i < 4; ++i) g.DrawImage(small, 0, 0);
  }
  {
    Graphics g;
    if (!g.CreateFromImage(blurred)) return false;
    UseBlurQuality(g);
    g.DrawImage(built, 0, 0, static_cast<float>(W), static_cast<float>(H));
  }
  // Replaced only once all steps have worked; after a failure the picture is still the unblurred
  // stroke, which the caller does not draw.
  picture = std::move(blurred);
  return true;
}

// Clip of the sides other than "all": one band per side bit, the bands
// meeting without overlap, ends without a neighbour shortened by 5 pixels.
UniqueRegion SideBands(int sides, int s, int W, int H) {
  const bool top = (sides & kShadowTop) != 0;
  const bool bottom = (sides & kShadowBottom) != 0;
  const bool left = (sides & kShadowLeft) != 0;
  const bool right = (sides & kShadowRight) != 0;
  UniqueRegion bands(CreateRectRgn(0, 0, 0, 0));
  auto add = [&bands](int l, int t, int r, int b) {
    // Shortened ends can cross on a small owner: for the left side alone, s = 10 and H = 28 give
    // y0 = 15 and y1 = 13, and that band is dropped.
    if (r <= l || b <= t) return;
    UniqueRegion band(CreateRectRgn(l, t, r, b));
    CombineRgn(bands.get(), bands.get(), band.get(), RGN_OR);
  };
  // Top and bottom bands take the corners, and the side bands fit between them. With top and left
  // set, s = 10 and 220 × 120, the top band is (0, 0)-(205, 10) and the left one (0, 10)-(10,
  // 105).
  const int x0 = left ? 0 : s + 5;
  const int x1 = right ? W : W - s - 5;
  if (top) add(x0, 0, x1, s);
  if (bottom) add(x0, H - s, x1, H);
  const int y0 = top ? s : s + 5;
  const int y1 = bottom ? H - s : H - s - 5;
  if (left) add(0, y0, s, y1);
  if (right) add(W - s, y0, W, y1);
  return bands;
}

void DrawSoftShadow(Graphics& g, int sides, int s, Colour colour, int alpha, int W, int H, bool unframed) {
  Bitmap picture;
  if (!StrokeOutline(picture, sides, s, colour, alpha, W, H, unframed)) return;
  if (!BlurPicture(picture, s, W, H)) return;
  if (sides == kShadowUncut) {
    g.DrawImage(picture, 0, 0);
  } else if (sides == kShadowAllSides) {
    GraphicsPath ownerArea(0);
    const RectF area{static_cast<float>(s), static_cast<float>(s), static_cast<float>(W - 2 * s),
                     static_cast<float>(H - 2 * s)};
    if (unframed) {
      ownerArea.AddRectangle(area);
    } else {
      AddRoundedRectangle(ownerArea, area.x, area.y, area.width, area.height, 10);
    }
    // The owner's area lies inside the whole picture, so the XOR removes it and leaves a frame s
    // pixels wide. The popup is above its owner, so without this hole the shadow would cover the
    // owner.
    g.SetClip(RectF{0, 0, static_cast<float>(W), static_cast<float>(H)});
    g.SetClip(ownerArea, kCombineXor);
    g.DrawImage(picture, 0, 0);
  } else {
    UniqueRegion bands = SideBands(sides, s, W, H);
    g.SetClip(bands.get());
    g.DrawImage(picture, 0, 0);
  }
  // DrawShadowPicture may use the same graphics object next and must not inherit this clip.
  g.ResetClip();
}

// Where the shadow picture goes, by its stored position and mode.
PointF PicturePosition(const ShadowLook& look, int W, int H, int s) {
  const int x = look.pictureX;
  const int y = look.pictureY;
  if (look.pictureMode == 1) return PointF{static_cast<float>(x), static_cast<float>(y)};
  // A negative value counts back from the owner's far edge: x = -20 with W = 220 and s = 10 gives
  // 180, which is 20 pixels left of that edge at 200 plus the margin not added here. Mode 1 takes
  // negative values as they are.
  const int px = x >= 0 ? x : W + x - 2 * s;
  const int py = y >= 0 ? y : H + y - 2 * s;
  return PointF{static_cast<float>(px), static_cast<float>(py)};
}

void DrawShadowPicture(Graphics& g, const ShadowLook& look, HWND owner, int s, int W, int H) {
  Image picture;
  // The bytes are decoded at each paint; if that fails, a soft shadow already drawn remains.
  if (!picture.LoadFromBytes(look.picture)) return;
  // The hole is 3 pixels smaller than the owner's client area on each side, so the picture may
  // overlap its rim. A 200 × 100 client with s = 10 leaves out (13, 13) to (207, 107).
  if (look.clipOwner) {
    RECT client{0, 0, 0, 0};
    GetClientRect(owner, &client);
    g.SetClip(RectF{0, 0, static_cast<float>(W), static_cast<float>(H)});
    g.SetClip(RectF{static_cast<float>(s + 3), static_cast<float>(s + 3), static_cast<float>(client.right - 6),
                    static_cast<float>(client.bottom - 6)},
              kCombineXor);
  }
  const PointF at = PicturePosition(look, W, H, s);
  g.DrawImage(picture, at.x, at.y);
  g.ResetClip();
}

LRESULT OnShadowLButtonDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const ShadowLink* link = ShadowLink::Of(hwnd);
  // The owner is told its title bar was pressed, so the system's move handling applies to it.
  // Non-client messages carry screen coordinates, hence the cursor position instead of lParam,
  // which is relative to the shadow.
  if (link != nullptr && link->Look().draggable) {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    SendMessageA(link->Owner(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y));
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The handle may name a new window later: neither the shadow's values nor its
// owner's link to it may stay.
LRESULT OnShadowNcDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ShadowLink* link = ShadowLink::Of(hwnd)) link->Detach();
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

// A popup that outlives its link must not keep a pointer to freed memory; the popup itself is not
// destroyed here.
ShadowLink::~ShadowLink() { Detach(); }

// The window stores this object's address, so the link must stay at that address while attached. A
// previous window is untied, not destroyed.
void ShadowLink::Attach(HWND owner, HWND shadow) noexcept {
  Detach();
  owner_ = owner;
  window_ = shadow;
  if (IsShadowWindow(shadow)) SetWindowLongPtrA(shadow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HWND ShadowLink::Detach() noexcept {
  const HWND shadow = window_;
  // Cleared only if it still points here, so a window since attached to another link keeps that
  // one.
  if (shadow != nullptr && Of(shadow) == this) SetWindowLongPtrA(shadow, GWLP_USERDATA, 0);
  window_ = nullptr;
  return shadow;
}

ShadowLink* ShadowLink::Of(HWND shadow) noexcept {
  if (!IsShadowWindow(shadow)) return nullptr;
  return reinterpret_cast<ShadowLink*>(GetWindowLongPtrA(shadow, GWLP_USERDATA));
}

std::size_t ShadowRenderCount() noexcept { return g_renderCount.load(); }

void UpdateLayeredFromDc(HWND window, const LayeredUpdate& update) {
  if (!IsWindow(window)) return;
  RECT rect{0, 0, 0, 0};
  GetWindowRect(window, &rect);
  POINT position = update.position.value_or(POINT{rect.left, rect.top});
  SIZE size = update.size.value_or(SIZE{rect.right - rect.left, rect.bottom - rect.top});
  HDC source = update.source;
  if (source == nullptr) {
    if (const SkinnedWindow* record = OwnerRecord(window)) source = record->BackBuffer().Dc();
  }
  POINT sourcePoint = update.sourcePoint;
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(update.alpha & 0xFF), AC_SRC_ALPHA};
  UpdateLayeredWindow(window, nullptr, &position, &size, source, &sourcePoint, 0, &blend, ULW_ALPHA);
}

void PaintShadow(HWND shadow) {
  if (!IsWindow(shadow)) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(shadow, &client);
  const int W = client.right;
  const int H = client.bottom;
  if (W <= 0 || H <= 0) return;
  const ShadowLink* link = ShadowLink::Of(shadow);
  if (link == nullptr) return;  // still being created: its link comes next
  const HWND owner = link->Owner();
  const ShadowLook& look = link->Look();
  const SkinnedWindow* record = OwnerRecord(owner);
  const int s = look.size;
  const bool unframed = record != nullptr && !record->Look().framed;

  MemorySurface surface(W, H);
  if (!surface) return;
  {
    PremultipliedGraphics pixels(surface.Dc());
    Graphics& g = pixels.Get();
    if (g) {
      if (!look.pictureOnly) DrawSoftShadow(g, look.sides, s, look.colour, look.alpha, W, H, unframed);
      if (!look.picture.empty()) DrawShadowPicture(g, look, owner, s, W, H);
    }
  }
  ++g_renderCount;
  LayeredUpdate update;
  update.source = surface.Dc();
  UpdateLayeredFromDc(shadow, update);
}

HWND CreateShadowWindow(HWND owner, int size) {
  RECT rect{0, 0, 0, 0};
  if (!GetWindowRect(owner, &rect)) return nullptr;
  // An owner at (100, 100) of 200 × 100 with size 10 gets a popup at (90, 90) of 220 × 120. Being
  // owned, the popup stays above the owner and is destroyed with it.
  DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (IsWindowVisible(owner)) style |= WS_VISIBLE;
  return CreateWindowExA(WS_EX_LAYERED | WS_EX_TRANSPARENT, kShadowClassName, "", style, rect.left - size,
                         rect.top - size, rect.right - rect.left + 2 * size, rect.bottom - rect.top + 2 * size, owner,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

void MoveShadow(HWND owner, bool repaint, const std::optional<IntBox>& ownerBox) {
  const SkinnedWindow* record = OwnerRecord(owner);
  if (record == nullptr) return;
  const HWND shadow = record->Shadow().Window();
  if (shadow == nullptr || !IsWindowVisible(shadow)) return;
  IntBox box;
  if (ownerBox) {
    box = *ownerBox;
  } else {
    RECT rect{0, 0, 0, 0};
    GetWindowRect(owner, &rect);
    box = IntBox{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  }
  const int s = record->Shadow().Look().size;
  // A move alone keeps the picture; a new size repaints through WM_SIZE.
  SetWindowPos(shadow, nullptr, box.left - s, box.top - s, box.width + 2 * s, box.height + 2 * s,
               SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  if (repaint) PaintShadow(shadow);
}

// The box the window will have once `pos` is applied, in the form MoveShadow accepts. A window at
// (100, 100) of 200 × 100 moved to (150, 120) with SWP_NOSIZE gives (150, 120) and 200 × 100.
// Empty when nothing moves or resizes, or when the result has no area.
std::optional<IntBox> ShadowTargetBox(HWND window, const WINDOWPOS& pos) {
  const UINT unchanged = SWP_NOMOVE | SWP_NOSIZE;
  if ((pos.flags & unchanged) == unchanged) return std::nullopt;
  RECT rect{0, 0, 0, 0};
  GetWindowRect(window, &rect);
  IntBox box{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  if ((pos.flags & SWP_NOMOVE) == 0) {
    box.left = pos.x;
    box.top = pos.y;
  }
  if ((pos.flags & SWP_NOSIZE) == 0) {
    box.width = pos.cx;
    box.height = pos.cy;
  }
  if (box.width < 1 || box.height < 1) return std::nullopt;
  return box;
}

int SetWindowShadow(HWND window, const ShadowOptions& options) {
  SkinnedWindow* record = OwnerRecord(window);
  if (record == nullptr) return 0;
  ShadowLook look;
  look.size = options.size.value_or(kDefaultShadowSize);
  look.sides = options.sides.value_or(kShadowAllSides);
  look.colour = options.colour.value_or(0);
  look.alpha = options.alpha.value_or(kDefaultShadowAlpha);
  look.picture = options.picture.value_or(PngBytes{});
  look.pictureX = options.pictureX.value_or(0);
  look.pictureY = options.pictureY.value_or(0);
  look.pictureMode = options.pictureMode.value_or(0);
  look.draggable = options.draggable.value_or(false);
  look.clipOwner = options.clipOwner.value_or(true);
  look.pictureOnly = options.pictureOnly.value_or(false);

  HWND shadow = record->Shadow().Window();
  const bool existed = shadow != nullptr && IsWindow(shadow);
  if (!existed) {
    shadow = CreateShadowWindow(window, look.size);
    // Creating the window runs the owner's procedure, which may end the skin.
    record = OwnerRecord(window);
    if (record == nullptr) {
      if (shadow != nullptr) DestroyWindow(shadow);
      return 0;
    }
    record->Shadow().Attach(window, shadow);
  }
  record->Shadow().SetLook(std::move(look));
  if (shadow == nullptr) return 1;
  WriteShadowProperties(shadow, record->Shadow());
  const LONG_PTR exStyle = GetWindowLongPtrA(shadow, GWL_EXSTYLE);
  const LONG_PTR wanted = record->Shadow().Look().draggable ? (exStyle & ~static_cast<LONG_PTR>(WS_EX_TRANSPARENT))
                                                            : (exStyle | WS_EX_TRANSPARENT);
  if (wanted != exStyle) SetWindowLongPtrA(shadow, GWL_EXSTYLE, wanted);
  if (existed) {
    MoveShadow(window, true);
  } else {
    PaintShadow(shadow);
  }
  return 1;
}

LRESULT CALLBACK ShadowWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    switch (message) {
      // The WM_SIZE sent during creation finds no link yet and paints nothing; SetWindowShadow
      // paints after attaching.
      case WM_SIZE: PaintShadow(hwnd); return DefWindowProcA(hwnd, message, wParam, lParam);
      case WM_LBUTTONDOWN: return OnShadowLButtonDown(hwnd, message, wParam, lParam);
      case WM_NCDESTROY: return OnShadowNcDestroy(hwnd, message, wParam, lParam);
      default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
  } catch (...) {
    // An exception must not leave a window procedure, because its caller is the system.
    RecordCaughtException("ShadowWndProc", message);
    return 0;
  }
}

}  // namespace corvelle
