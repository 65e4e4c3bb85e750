#include "graphics/drawing_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "graphics/image.h"

namespace corvelle {

namespace {

// Surfaces alive; window thread only.
std::size_t g_liveSurfaces = 0;

// A blank surface kept for reuse, with the pixels of its bitmap.
struct KeptSurface {
  KeptSurface() = default;
  KeptSurface(const KeptSurface&) = delete;
  KeptSurface& operator=(const KeptSurface&) = delete;
  // The bitmap can only be deleted once no DC holds it.
  ~KeptSurface() {
    if (dc && previous != nullptr) SelectObject(dc.get(), previous);
  }

  UniqueMemoryDc dc;
  UniqueBitmap bitmap;
  HGDIOBJ previous = nullptr;
  int width = 0;
  int height = 0;
  void* bits = nullptr;
  std::size_t bitsSize = 0;
};

// Kept surfaces, least recently released first. Window thread only. Never
// destroyed: surfaces go in exit routines and in destructors of other
// statics, which may run after an ordinary static is gone.
std::vector<std::unique_ptr<KeptSurface>>& KeptSurfaces() {
  static auto* const kept = new std::vector<std::unique_ptr<KeptSurface>>();
  return *kept;
}
constexpr std::size_t kKeptSurfaces = 24;
constexpr std::size_t kKeptBytes = 16u << 20;

}  // namespace

UniqueBitmap CreateDibSurface(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0));
}

MemorySurface::MemorySurface(UniqueBitmap bitmap) : dc_(CreateCompatibleDC(nullptr)) {
  if (!dc_) return;
  ++g_liveSurfaces;
  if (!bitmap) return;
  const HGDIOBJ previous = SelectObject(dc_.get(), bitmap.get());
  if (previous == nullptr || previous == HGDI_ERROR) return;  // the bitmap goes with `bitmap`
  previous_ = previous;
  bitmap_ = std::move(bitmap);
}

MemorySurface::MemorySurface(const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width > 0 && height > 0 && TakeKept(width, height)) return;
  // A failed (or empty) bitmap still gives a DC, which goes normally.
  *this = MemorySurface(width > 0 && height > 0 ? CreateDibSurface(width, height) : UniqueBitmap());
  DIBSECTION dib{};
  if (bitmap_ && GetObjectA(bitmap_.get(), sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits != nullptr &&
      SaveDC(dc_.get()) == 1) {
    reuseWidth_ = width;
    reuseHeight_ = height;
    bits_ = dib.dsBm.bmBits;
    bitsSize_ = static_cast<std::size_t>(dib.dsBm.bmWidthBytes) * static_cast<std::size_t>(height);
  }
}

bool MemorySurface::TakeKept(int width, int height) {
  auto& kept = KeptSurfaces();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    KeptSurface& surface = **it;
    if (surface.width != width || surface.height != height) continue;
    dc_ = std::move(surface.dc);
    bitmap_ = std::move(surface.bitmap);
    previous_ = surface.previous;
    reuseWidth_ = width;
    reuseHeight_ = height;
    bits_ = surface.bits;
    bitsSize_ = surface.bitsSize;
    kept.erase(std::next(it).base());
    ++g_liveSurfaces;
    GdiFlush();
    std::memset(bits_, 0, bitsSize_);
    return true;
  }
  return false;
}

bool MemorySurface::Keep() noexcept {
  if (reuseWidth_ <= 0 || bits_ == nullptr || bitsSize_ > kKeptBytes) return false;
  // Level 1 was saved right after the bitmap was selected: fonts, brushes,
  // clipping, transforms and modes the last user set go with it.
  if (!RestoreDC(dc_.get(), 1) || GetCurrentObject(dc_.get(), OBJ_BITMAP) != bitmap_.get() || SaveDC(dc_.get()) != 1) {
    return false;
  }
  auto& kept = KeptSurfaces();
  try {
    kept.reserve(kept.size() + 1);
    kept.push_back(std::make_unique<KeptSurface>());
  } catch (const std::bad_alloc&) {
    return false;  // freed instead, as a surface that cannot be kept
  }
  KeptSurface& surface = *kept.back();
  surface.dc = std::move(dc_);
  surface.bitmap = std::move(bitmap_);
  surface.previous = std::exchange(previous_, nullptr);
  surface.width = std::exchange(reuseWidth_, 0);
  surface.height = std::exchange(reuseHeight_, 0);
  surface.bits = std::exchange(bits_, nullptr);
  surface.bitsSize = std::exchange(bitsSize_, 0);
  std::size_t bytes = 0;
  for (const auto& each : kept) bytes += each->bitsSize;
  while (kept.size() > kKeptSurfaces || bytes > kKeptBytes) {
    bytes -= kept.front()->bitsSize;
    kept.erase(kept.begin());
  }
  return true;
}

MemorySurface::MemorySurface(int width, int height) : MemorySurface(RECT{0, 0, width, height}) {}

MemorySurface MemorySurface::FromImage(int width, int height, ByteSpan bytes, bool fromImage) {
  UniqueBitmap bitmap;
  {
    corvelle::Bitmap image;
    const bool made = fromImage ? image.LoadFromBytes(bytes) : image.CreateEmpty(width, height, kPixelFormat32bppArgb);
    if (made) bitmap = image.ToGdiBitmap(0);
    image.Dispose();
  }
  // Without a bitmap the surface is blank, as with an empty rectangle.
  return MemorySurface(std::move(bitmap));
}

MemorySurface MemorySurface::FromImage(int width, int height, const unsigned char* bytes, std::size_t size,
                                       bool fromImage) {
  return FromImage(width, height, ByteSpan(bytes, size), fromImage);
}

MemorySurface::MemorySurface(MemorySurface&& other) noexcept { *this = std::move(other); }

MemorySurface& MemorySurface::operator=(MemorySurface&& other) noexcept {
  if (this != &other) {
    Reset();
    dc_ = std::move(other.dc_);
    bitmap_ = std::move(other.bitmap_);
    previous_ = std::exchange(other.previous_, nullptr);
    reuseWidth_ = std::exchange(other.reuseWidth_, 0);
    reuseHeight_ = std::exchange(other.reuseHeight_, 0);
    bits_ = std::exchange(other.bits_, nullptr);
    bitsSize_ = std::exchange(other.bitsSize_, 0);
  }
  return *this;
}

void MemorySurface::Reset() noexcept {
  if (!dc_) return;
  --g_liveSurfaces;
  if (Keep()) return;
  // The bitmap can only be deleted once no DC holds it.
  if (previous_ != nullptr) SelectObject(dc_.get(), previous_);
  previous_ = nullptr;
  bitmap_.reset();
  dc_.reset();
  reuseWidth_ = reuseHeight_ = 0;
  bits_ = nullptr;
  bitsSize_ = 0;
}

std::size_t MemorySurfaceCount() noexcept { return g_liveSurfaces; }

std::size_t ReleaseSurfacePool() noexcept {
  auto& kept = KeptSurfaces();
  const std::size_t freed = kept.size();
  kept.clear();
  return freed;
}

bool AddRoundedRectangle(GraphicsPath& path, float x, float y, float width, float height, int cornerSize) {
  const float d = static_cast<float>(std::clamp(cornerSize, 1, 100));
  const float right = x + width;
  const float bottom = y + height;
  path.AddArc(right - d, y, d, d, 270.0f, 90.0f);
  // One pixel larger and one further in, as the frames have always been drawn.
  path.AddArc(right - d - 1.0f, bottom - d - 1.0f, d + 1.0f, d + 1.0f, 0.0f, 90.0f);
  path.AddArc(x, bottom - d, d, d, 90.0f, 90.0f);
  path.AddArc(x, y, d, d, 180.0f, 90.0f);
  return path.CloseFigure();
}

int MeasureTextWidth(const std::string& text, const std::string& family, float size, int style) {
  return MeasureTextWidth(AnsiToWide(text), AnsiToWide(family), size, style);
}

int MeasureTextWidth(const std::wstring& text, const std::wstring& family, float size, int style) {
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  RectF box;
  {
    Graphics graphics(dc.get());
    Font font;
    font.Create(family, size, style, kUnitWorld);
    StringFormat defaultFormat;  // empty: the library's default format
    box = graphics.MeasureString(text, font, RectF{}, defaultFormat);
  }
  return static_cast<int>(std::floor(box.width)) + 1;
}

void ClearLayeredStyle(HWND window) {
  LONG_PTR style = GetWindowLongPtrA(window, GWL_EXSTYLE);
  SetWindowLongPtrA(window, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
}

}  // namespace corvelle
