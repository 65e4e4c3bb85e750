#include "graphics/drawing_primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/image.h"

namespace corvelle {

namespace {

struct SurfaceEntry {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
};

// The memory-surface table; window thread only. It is never destroyed:
// surfaces are released by exit routines and by destructors of other statics,
// which may run after an ordinary static table has already gone.
std::vector<SurfaceEntry>& SurfaceTable() {
  static std::vector<SurfaceEntry>* const table = new std::vector<SurfaceEntry>();
  return *table;
}

std::vector<SurfaceEntry>::iterator FindSurface(HDC dc) {
  auto& table = SurfaceTable();
  return std::find_if(table.begin(), table.end(), [dc](const SurfaceEntry& e) { return e.dc == dc; });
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
    found->bitmap = bitmap;
    found->previous = previous;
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
  // Put the DC's own object back so the bitmap is no longer selected, then free
  // the bitmap this surface owns and the DC.
  if (entry.previous != nullptr) SelectObject(entry.dc, entry.previous);
  if (entry.bitmap != nullptr) DeleteObject(entry.bitmap);
  DeleteDC(entry.dc);
  return true;
}

HDC CreateMemoryDcForRect(const RECT& rect) {
  // A failed (or empty) bitmap still gives a DC, which releases normally.
  return TrackNewSurface(CreateDibSurface(rect.right - rect.left, rect.bottom - rect.top));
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
