#pragma once
// Off-screen memory surfaces and their program-wide table, colour conversion,
// the rounded-rectangle outline, text measuring.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "graphics/byte_span.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"

namespace corvelle {

// A 32-bit bottom-up DIB section (null on failure or for an empty size).
UniqueBitmap CreateDibSurface(int width, int height);

// Records {hdc, bitmap, previous object}; an hdc already recorded gets the new
// bitmap and previous object.
void TrackMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous);

// Frees a surface made here: selects the previous object back, deletes the
// bitmap and the DC, forgets the entry. False for null or unknown hdcs (so a
// second release is harmless). A blank surface from CreateMemoryDcForRect is
// kept instead (a bounded number, least recently released going first) and
// handed out again, DC state reset, for the next request of its size.
bool ReleaseMemoryDc(HDC dc);

// A tracked surface of the rectangle's size, pixels zero (transparent black).
HDC CreateMemoryDcForRect(const RECT& rect);
// Frees the surfaces kept for reuse; returns how many there were. Counting
// the GDI objects of everything else starts here.
std::size_t ReleaseSurfacePool() noexcept;
// A tracked surface holding the decoded image (fromImage) or an empty
// width×height ARGB bitmap. When the image does not decode the surface has no
// usable bitmap (drawing into it does nothing) and still releases normally.
HDC CreateMemoryDcFromImage(int width, int height, ByteSpan bytes, bool fromImage);
HDC CreateMemoryDcFromImage(int width, int height, const unsigned char* bytes, std::size_t size, bool fromImage);

// Number of surfaces in the table; the bitmap of a tracked hdc (null if unknown).
std::size_t MemorySurfaceCount() noexcept;
HBITMAP MemorySurfaceBitmap(HDC dc) noexcept;

// Owns one tracked surface and releases it through ReleaseMemoryDc.
class MemorySurface {
 public:
  MemorySurface() noexcept = default;
  explicit MemorySurface(const RECT& rect) : dc_(CreateMemoryDcForRect(rect)) {}
  MemorySurface(int width, int height) : dc_(CreateMemoryDcForRect(RECT{0, 0, width, height})) {}
  // Takes over a tracked hdc.
  static MemorySurface Adopt(HDC dc) noexcept {
    MemorySurface surface;
    surface.dc_ = dc;
    return surface;
  }
  ~MemorySurface() { Reset(); }
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;
  MemorySurface(MemorySurface&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
  MemorySurface& operator=(MemorySurface&& other) noexcept {
    if (this != &other) {
      Reset();
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }

  HDC Dc() const noexcept { return dc_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }
  HDC Release() noexcept { return std::exchange(dc_, nullptr); }
  void Reset() noexcept {
    if (dc_ != nullptr) ReleaseMemoryDc(std::exchange(dc_, nullptr));
  }

 private:
  HDC dc_ = nullptr;
};

// 0x00BBGGRR plus alpha to 0xAARRGGBB; the colour's own top byte is ignored.
constexpr Argb ToArgb(COLORREF colour, unsigned alpha = 255) noexcept {
  return (static_cast<Argb>(alpha & 0xFF) << 24) | (static_cast<Argb>(colour & 0xFF) << 16) |
         (static_cast<Argb>((colour >> 8) & 0xFF) << 8) | static_cast<Argb>((colour >> 16) & 0xFF);
}

// Adds four corner arcs (corner size clamped to 1..100, the bottom-right square
// one pixel larger) and closes the figure; yields the close's result.
bool AddRoundedRectangle(GraphicsPath& path, float x, float y, float width, float height, int cornerSize);

// Width in pixels of the text in the given font (world units); 1 for an empty
// text or a font that is not installed.
int MeasureTextWidth(const std::string& text, const std::string& family, float size, int style);
int MeasureTextWidth(const std::wstring& text, const std::wstring& family, float size, int style);

// Removes WS_EX_LAYERED from the window's extended style.
void ClearLayeredStyle(HWND window);

}  // namespace corvelle
