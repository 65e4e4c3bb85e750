#include "graphics/drawing_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "graphics/image.h"

namespace corvelle {

namespace {

struct SurfaceEntry {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  // Set for a blank DIB surface made by CreateMemoryDcForRect: its size and
  // pixels; such a surface may be kept for reuse when it is released.
  int reuseWidth = 0;
  int reuseHeight = 0;
  void* bits = nullptr;
  std::size_t bitsSize = 0;
};

// The memory-surface table; window thread only. It is never destroyed:
// surfaces are released by exit routines and by destructors of other statics,
// which may run after an ordinary static table has already gone.
std::vector<SurfaceEntry>& SurfaceTable() {
  static std::vector<SurfaceEntry>* const table = new std::vector<SurfaceEntry>();
  return *table;
}

// Released blank surfaces kept for the next request of the same size, oldest
// first. Fresh pixel memory is what a new surface costs most (every page is
// faulted in and cleared as it is first drawn on), and controls repaint at the
// same sizes over and over. Never destroyed, like the table.
std::vector<SurfaceEntry>& SurfacePool() {
  static std::vector<SurfaceEntry>* const pool = new std::vector<SurfaceEntry>();
  return *pool;
}
constexpr std::size_t kPoolSurfaces = 24;
constexpr std::size_t kPoolBytes = 16u << 20;

std::vector<SurfaceEntry>::iterator FindSurface(HDC dc) {
  auto& table = SurfaceTable();
  return std::find_if(table.begin(), table.end(), [dc](const SurfaceEntry& e) { return e.dc == dc; });
}

// Selects the previous object back, deletes the bitmap and the DC.
void FreeSurface(const SurfaceEntry& entry) {
  if (entry.previous != nullptr) SelectObject(entry.dc, entry.previous);
  if (entry.bitmap != nullptr) DeleteObject(entry.bitmap);
  DeleteDC(entry.dc);
}

std::size_t PoolBytes() {
  std::size_t bytes = 0;
  for (const SurfaceEntry& entry : SurfacePool()) bytes += entry.bitsSize;
  return bytes;
}

// Keeps a released blank surface when its DC can be put back to the state it
// was made in; false when it cannot (the caller frees it).
bool KeepForReuse(const SurfaceEntry& entry) {
  if (entry.reuseWidth <= 0 || entry.bits == nullptr || entry.bitsSize > kPoolBytes) return false;
  // Level 1 was saved right after the bitmap was selected: fonts, brushes,
  // clipping, transforms and modes the last user set go with it.
  if (!RestoreDC(entry.dc, 1) || GetCurrentObject(entry.dc, OBJ_BITMAP) != entry.bitmap || SaveDC(entry.dc) != 1) {
    return false;
  }
  auto& pool = SurfacePool();
  pool.push_back(entry);
  while (pool.size() > kPoolSurfaces || PoolBytes() > kPoolBytes) {
    FreeSurface(pool.front());
    pool.erase(pool.begin());
  }
  return true;
}

// A kept surface of exactly this size, blank again and back in the table;
// null when none is kept.
HDC ReuseSurface(int width, int height) {
  auto& pool = SurfacePool();
  for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
    if (it->reuseWidth != width || it->reuseHeight != height) continue;
    SurfaceEntry entry = *it;
    pool.erase(std::next(it).base());
    GdiFlush();
    std::memset(entry.bits, 0, entry.bitsSize);
    SurfaceTable().push_back(entry);
    return entry.dc;
  }
  return nullptr;
}

// Selects the bitmap into a new screen-compatible DC and records the surface.
// Ownership of the bitmap passes to the table (even when the DC fails, in
// which case the bitmap is freed here).
HDC TrackNewSurface(UniqueBitmap bitmap) {
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!dc) return nullptr;
  HGDIOBJ previous = nullptr;
  if (bitmap) {
    previous = SelectObject(dc.get(), bitmap.get());
    if (previous == nullptr || previous == HGDI_ERROR) previous = nullptr;
  }
  HDC handle = dc.release();
  TrackMemoryDc(handle, bitmap.release(), previous);
  return handle;
}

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

void TrackMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous) {
  if (dc == nullptr) return;
  auto found = FindSurface(dc);
  if (found != SurfaceTable().end()) {
    // Someone else's bitmap now: no longer a blank surface of a known size.
    *found = SurfaceEntry{dc, bitmap, previous};
  } else {
    SurfaceTable().push_back(SurfaceEntry{dc, bitmap, previous});
  }
}

bool ReleaseMemoryDc(HDC dc) {
  if (dc == nullptr) return false;
  auto found = FindSurface(dc);
  if (found == SurfaceTable().end()) return false;
  SurfaceEntry entry = *found;
  SurfaceTable().erase(found);
  if (!KeepForReuse(entry)) FreeSurface(entry);
  return true;
}

HDC CreateMemoryDcForRect(const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width > 0 && height > 0) {
    if (HDC kept = ReuseSurface(width, height)) return kept;
  }
  // A failed (or empty) bitmap still gives a DC, which releases normally.
  HDC dc = TrackNewSurface(CreateDibSurface(width, height));
  auto found = FindSurface(dc);
  if (dc == nullptr || found == SurfaceTable().end() || found->bitmap == nullptr) return dc;
  DIBSECTION dib{};
  if (GetObjectA(found->bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits != nullptr && SaveDC(dc) == 1) {
    found->reuseWidth = width;
    found->reuseHeight = height;
    found->bits = dib.dsBm.bmBits;
    found->bitsSize = static_cast<std::size_t>(dib.dsBm.bmWidthBytes) * static_cast<std::size_t>(height);
  }
  return dc;
}

std::size_t ReleaseSurfacePool() noexcept {
  auto& pool = SurfacePool();
  const std::size_t freed = pool.size();
  for (const SurfaceEntry& entry : pool) FreeSurface(entry);
  pool.clear();
  return freed;
}

HDC CreateMemoryDcFromImage(int width, int height, ByteSpan bytes, bool fromImage) {
  UniqueBitmap bitmap;
  {
    Bitmap image;
    const bool made = fromImage ? image.LoadFromBytes(bytes) : image.CreateEmpty(width, height, kPixelFormat32bppArgb);
    if (made) bitmap = image.ToGdiBitmap(0);
    image.Dispose();
  }
  // Without a bitmap the surface is blank, as with an empty rectangle.
  return TrackNewSurface(std::move(bitmap));
}

HDC CreateMemoryDcFromImage(int width, int height, const unsigned char* bytes, std::size_t size, bool fromImage) {
  return CreateMemoryDcFromImage(width, height, ByteSpan(bytes, size), fromImage);
}

std::size_t MemorySurfaceCount() noexcept { return SurfaceTable().size(); }

HBITMAP MemorySurfaceBitmap(HDC dc) noexcept {
  auto found = FindSurface(dc);
  return found != SurfaceTable().end() ? found->bitmap : nullptr;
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
