// Shared steps of the frame painters: finding the record, the graphics object
// a painter draws with, copying finished areas out of the back buffer, and the
// gradient fills every painter uses.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "graphics/drawn_area.h"
#include "graphics/glow_text.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"
#include "graphics/patch_memo.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"

namespace corvelle::frame {

inline constexpr int kBorder = 3;  // frame border width
inline constexpr int kTitleTextBoxHeight = 42;
inline constexpr int kTitleIconX = kBorder + 6;
inline constexpr int kTitleIconY = kBorder + 1;
inline constexpr int kTitleIconSize = 17;

// What the frame painters of one window keep between repaints, so that a
// repaint does not decode the same pictures again. Owned by the record.
class PaintCache {
 public:
  // The picture the bytes hold, decoded on first use; null for empty bytes
  // and bytes that do not decode. Pictures are found again by their bytes,
  // so changed bytes give the new picture. The pointer is valid until the
  // next call.
  const Image* Picture(const PngBytes& bytes);

  // The window region the last full repaint gave the window, as the system
  // keeps it, and the client size it was made for.
  UniqueRegion shape;
  SIZE shapeSize{};

  // Caption buttons as hover steps left them, restored rectangle and all;
  // they are drawn over the title cache, so each capture of it forgets them.
  PatchMemo captionLooks;

 private:
  struct PictureEntry {
    PngBytes bytes;
    Image image;
    bool decoded = false;
  };
  std::vector<std::unique_ptr<PictureEntry>> pictures_;  // oldest first
};

// The record's cache, made on first use.
PaintCache& PaintCacheOf(SkinnedWindow& record);

// Client size of a window; false when it has none.
bool ClientSize(HWND window, int* width, int* height);

// Gives the record's surface the size width × height. A surface that has it
// already is kept (with its device context reset to plain defaults): the
// first write to a new surface's pixels is the costliest part of a full
// repaint, and each caller overwrites the whole surface anyway.
void PrepareSurface(MemorySurface& surface, int width, int height);

// The graphics object a painter draws with: the caller's during a full repaint,
// otherwise one of its own on the record's back buffer.
class PainterGraphics {
 public:
  PainterGraphics(SkinnedWindow& record, Graphics* given, bool full);
  PainterGraphics(const PainterGraphics&) = delete;
  PainterGraphics& operator=(const PainterGraphics&) = delete;

  Graphics& Get() { return *graphics_; }
  // Call between GDI calls on the back buffer and drawing through the
  // graphics object (either way round).
  void Sync();

 private:
  std::optional<SurfaceGraphics> own_;
  Graphics* graphics_;
};

// Rectangle from origin and size.
inline RECT Box(int x, int y, int width, int height) { return RECT{x, y, x + width, y + height}; }

// Asks the window to show the rectangle of its back buffer: its next paint
// copies it, keeping the children's areas out.
void RepaintFromBackBuffer(const SkinnedWindow& record, const RECT& rect);
// Copies the rectangle of the back buffer into the composition image.
void CopyBackBufferToComposition(const SkinnedWindow& record, const RECT& rect);

// Fills the shape / rectangle with a vertical two-colour gradient between the
// two points.
void FillGradient(Graphics& g, const GraphicsPath& shape, PointF from, PointF to, Argb first, Argb second);
void FillGradient(Graphics& g, const RectF& rect, PointF from, PointF to, Argb first, Argb second);
// Strokes the shape / line with a 1-pixel pen filled by such a gradient.
void StrokeGradient(Graphics& g, const GraphicsPath& shape, PointF from, PointF to, Argb first, Argb second);
void StrokeGradientLine(Graphics& g, PointF start, PointF end, PointF from, PointF to, Argb first, Argb second);

// Caption-button outlines. Close shape: only the top-right corner is rounded,
// like the window's corner. Tab shape: both top corners rounded, open at the
// bottom.
void AddCloseShape(GraphicsPath& path, float x, float y, float width, float height, float corner);
void AddTabShape(GraphicsPath& path, float x, float y, float width, float height, float corner);

}  // namespace corvelle::frame
