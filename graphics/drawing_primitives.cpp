#include "graphics/drawing_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#include "graphics/image.h"

namespace corvelle {

namespace {

// Surfaces alive; window thread only.
std::size_t g_liveSurfaces = 0;

// Kept surfaces, least recently released first. Window thread only. Never
// destroyed: surfaces go in exit routines and in destructors of other
// statics, which may run after an ordinary static is gone.
std::vector<MemorySurface::Parts>& KeptSurfaces() {
  static auto* const kept = new std::vector<MemorySurface::Parts>();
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

MemorySurface::MemorySurface(UniqueBitmap bitmap) {
  parts_.dc.reset(CreateCompatibleDC(nullptr));
  if (!parts_.dc) return;
  ++g_liveSurfaces;
  if (!bitmap) return;
  const HGDIOBJ previous = SelectObject(parts_.dc.get(), bitmap.get());
  if (previous == nullptr || previous == HGDI_ERROR) return;  // the bitmap goes with `bitmap`
  parts_.previous = previous;
  parts_.bitmap = std::move(bitmap);
}

MemorySurface::MemorySurface(const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width > 0 && height > 0 && TakeKept(width, height)) return;
  // A failed (or empty) bitmap still gives a DC, which goes normally.
  *this = MemorySurface(width > 0 && height > 0 ? CreateDibSurface(width, height) : UniqueBitmap());
  DIBSECTION dib{};
  if (parts_.bitmap && GetObjectA(parts_.bitmap.get(), sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits != nullptr &&
      SaveDC(parts_.dc.get()) == 1) {
    parts_.reuseWidth = width;
    parts_.reuseHeight = height;
    parts_.bits = dib.dsBm.bmBits;
    parts_.bitsSize = static_cast<std::size_t>(dib.dsBm.bmWidthBytes) * static_cast<std::size_t>(height);
  }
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

MemorySurface& MemorySurface::operator=(MemorySurface&& other) noexcept {
  if (this != &other) {
    Reset();
    parts_ = other.TakeParts();
  }
  return *this;
}

bool MemorySurface::TakeKept(int width, int height) {
  auto& kept = KeptSurfaces();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (it->reuseWidth != width || it->reuseHeight != height) continue;
    parts_ = std::move(*it);
    kept.erase(std::next(it).base());
    ++g_liveSurfaces;
    GdiFlush();
    std::memset(parts_.bits, 0, parts_.bitsSize);
    return true;
  }
  return false;
}

bool MemorySurface::Keep() noexcept {
  if (parts_.reuseWidth <= 0 || parts_.bits == nullptr || parts_.bitsSize > kKeptBytes) return false;
  // Level 1 was saved right after the bitmap was selected: fonts, brushes,
  // clipping, transforms and modes the last user set go with it.
  const HDC dc = parts_.dc.get();
  if (!RestoreDC(dc, 1) || GetCurrentObject(dc, OBJ_BITMAP) != parts_.bitmap.get() || SaveDC(dc) != 1) return false;
  auto& kept = KeptSurfaces();
  try {
    kept.reserve(kept.size() + 1);
  } catch (const std::bad_alloc&) {
    return false;  // freed instead, as a surface that cannot be kept
  }
  kept.push_back(TakeParts());
  std::size_t bytes = 0;
  for (const Parts& each : kept) bytes += each.bitsSize;
  while (kept.size() > kKeptSurfaces || bytes > kKeptBytes) {
    bytes -= kept.front().bitsSize;
    kept.erase(kept.begin());
  }
  return true;
}

void MemorySurface::Reset() noexcept {
  if (!parts_.dc) return;
  --g_liveSurfaces;
  if (Keep()) return;
  TakeParts();  // gone with the returned parts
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

bool SetRoundedWindowRegion(HWND window, int width, int height, bool redraw) {
  UniqueRegion region(CreateRoundRectRgn(0, 0, width + 1, height + 1, 5, 5));
  if (!region || !SetWindowRgn(window, region.get(), redraw ? TRUE : FALSE)) return false;
  region.release();  // the window's now
  return true;
}

void ClearLayeredStyle(HWND window) {
  LONG_PTR style = GetWindowLongPtrA(window, GWL_EXSTYLE);
  SetWindowLongPtrA(window, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
}

}  // namespace corvelle
