#pragma once
// Off-screen memory surfaces, colour conversion,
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

// An off-screen drawing surface: a memory DC with its own bitmap selected.
// The surface owns both and gives them back together, the previous bitmap
// selected again first. A surface whose bitmap could not be made (an empty
// size, an image that does not decode) still has a DC: drawing into it does
// nothing, and it goes like any other.
//
// A blank surface made for a rectangle is not freed when it goes but kept
// (a bounded number, the least recently used going first) and handed out
// again, pixels zero and DC state reset, for the next surface of its size:
// fresh pixel memory is what a surface costs most, and controls repaint at
// the same sizes over and over.
class MemorySurface {
 public:
  MemorySurface() noexcept = default;
  // A 32-bit surface of the rectangle's size, pixels zero (transparent black).
  explicit MemorySurface(const RECT& rect);
  MemorySurface(int width, int height);
  // The decoded image (fromImage), or an empty width x height ARGB bitmap.
  static MemorySurface FromImage(int width, int height, ByteSpan bytes, bool fromImage);
  static MemorySurface FromImage(int width, int height, const unsigned char* bytes, std::size_t size, bool fromImage);
  ~MemorySurface() { Reset(); }
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;
  MemorySurface(MemorySurface&& other) noexcept : parts_(other.TakeParts()) {}
  MemorySurface& operator=(MemorySurface&& other) noexcept;

  HDC Dc() const noexcept { return parts_.dc.get(); }
  // The surface's own bitmap; null when it has none.
  HBITMAP Bitmap() const noexcept { return parts_.bitmap.get(); }
  explicit operator bool() const noexcept { return static_cast<bool>(parts_.dc); }
  void Reset() noexcept;

  // What a surface is made of; a kept surface is only this.
  struct Parts {
    Parts() = default;
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;
    Parts(Parts&&) noexcept = default;
    Parts& operator=(Parts&&) noexcept = default;
    // The bitmap can only be deleted once no DC holds it.
    ~Parts() {
      if (dc && previous != nullptr) SelectObject(dc.get(), previous);
    }

    UniqueMemoryDc dc;
    UniqueBitmap bitmap;
    HGDIOBJ previous = nullptr;
    // Set for a blank surface of a rectangle: its size and pixels, for reuse.
    int reuseWidth = 0;
    int reuseHeight = 0;
    void* bits = nullptr;
    std::size_t bitsSize = 0;
  };

 private:
  explicit MemorySurface(UniqueBitmap bitmap);
  Parts TakeParts() noexcept { return std::exchange(parts_, Parts()); }
  // Takes a blank surface of this size from the kept ones; false when none.
  bool TakeKept(int width, int height);
  // Keeps the surface for reuse; false when it cannot be made blank again.
  bool Keep() noexcept;

  Parts parts_;
};

// Surfaces alive in the process, kept ones apart (for leak checks).
std::size_t MemorySurfaceCount() noexcept;
// Frees the surfaces kept for reuse; returns how many there were. Counting
// the GDI objects of everything else starts here.
std::size_t ReleaseSurfacePool() noexcept;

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

// Gives the window a rounded region of width x height (corners of 5), which
// the window owns once it has taken it; false when it could not be made or
// was refused (the region is freed then). `redraw` as for SetWindowRgn.
bool SetRoundedWindowRegion(HWND window, int width, int height, bool redraw);

}  // namespace corvelle
