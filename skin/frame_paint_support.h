// Shared steps of the frame painters: finding the record, the graphics object
// a painter draws with, copying finished areas out of the back buffer, and the
// gradient fills every painter uses.
#pragma once

#include <windows.h>

#include <optional>

#include "graphics/gdiplus_wrappers.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"

namespace corvelle::frame {

inline constexpr int kBorder = 3;  // frame border width
inline constexpr int kTitleTextBoxHeight = 42;
inline constexpr int kTitleIconX = kBorder + 6;
inline constexpr int kTitleIconY = kBorder + 1;
inline constexpr int kTitleIconSize = 17;

// Client size of a window; false when it has none.
bool ClientSize(HWND window, int* width, int* height);

// The graphics object a painter draws with: the caller's during a full repaint,
// otherwise one of its own on the record's back buffer.
class PainterGraphics {
 public:
  PainterGraphics(SkinRecord& record, Graphics* given, bool full);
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

// Copies the rectangle of the back buffer to the window, keeping the skinned
// children's areas out.
void CopyBackBufferToWindow(const SkinRecord& record, const RECT& rect);
// Copies the rectangle of the back buffer into the composition image.
void CopyBackBufferToComposition(const SkinRecord& record, const RECT& rect);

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
