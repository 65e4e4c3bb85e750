#include "skin/frame_paint_support.h"

#include "skin/control_background.h"
#include "graphics/drawing_primitives.h"

namespace corvelle::frame {

namespace {

// True when the surface's own bitmap, still selected, is width × height.
bool SurfaceHasSize(const MemorySurface& surface, int width, int height) {
  HBITMAP bitmap = surface.Bitmap();
  if (bitmap == nullptr || GetCurrentObject(surface.Dc(), OBJ_BITMAP) != bitmap) return false;
  BITMAP info{};
  if (GetObjectA(bitmap, sizeof info, &info) != static_cast<int>(sizeof info)) return false;
  return info.bmWidth == width && info.bmHeight == height;
}

// Undoes what a user of the surface may have left set, so that copies into
// and fills of the kept surface land where they do on a new one.
void ResetDcState(HDC dc) {
  SelectClipRgn(dc, nullptr);
  SetMapMode(dc, MM_TEXT);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  if (GetGraphicsMode(dc) == GM_ADVANCED) ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
}

}  // namespace

bool ClientSize(HWND window, int* width, int* height) {
  RECT client{};
  if (window == nullptr || !GetClientRect(window, &client)) return false;
  *width = client.right - client.left;
  *height = client.bottom - client.top;
  return true;
}

const Image* PaintCache::Picture(const PngBytes& bytes) {
  // A window draws a handful of pictures; more than this means they keep
  // changing, and the oldest are no longer wanted.
  constexpr size_t kMaxPictures = 32;
  if (bytes.empty()) return nullptr;
  for (const auto& entry : pictures_) {
    if (entry->bytes == bytes) return entry->decoded ? &entry->image : nullptr;
  }
  if (pictures_.size() >= kMaxPictures) pictures_.erase(pictures_.begin());
  auto entry = std::make_unique<PictureEntry>();
  entry->bytes = bytes;
  entry->decoded = entry->image.LoadFromBytes(bytes);
  pictures_.push_back(std::move(entry));
  return pictures_.back()->decoded ? &pictures_.back()->image : nullptr;
}

PaintCache& PaintCacheOf(SkinnedWindow& record) {
  if (!record.FramePaintCache()) record.FramePaintCache().reset(new PaintCache());
  return *record.FramePaintCache();
}

void PrepareSurface(MemorySurface& surface, int width, int height) {
  if (surface && SurfaceHasSize(surface, width, height)) {
    ResetDcState(surface.Dc());
    return;
  }
  // The old surface goes before the new one is made: both at once would need
  // the memory of two.
  surface.Reset();
  surface = MemorySurface(width, height);
}

PainterGraphics::PainterGraphics(SkinnedWindow& record, Graphics* given, bool full) : graphics_(given) {
  if (!full || given == nullptr) {
    own_.emplace(record.BackBuffer().Dc());
    graphics_ = &own_->Get();
  }
}

void PainterGraphics::Sync() {
  graphics_->Flush(1);
  GdiFlush();
}

void RepaintFromBackBuffer(const SkinnedWindow& record, const RECT& rect) {
  if (!record.BackBuffer() || rect.right <= rect.left || rect.bottom <= rect.top) return;
  // Invalidated only: the window's next paint copies what all the changes
  // since then have left, once.
  RedrawWindow(record.Window(), &rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
}

void CopyBackBufferToComposition(const SkinnedWindow& record, const RECT& rect) {
  if (!record.BackBuffer() || !record.Composition()) return;
  BitBlt(record.Composition().Dc(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
         record.BackBuffer().Dc(), rect.left, rect.top, SRCCOPY);
}

void FillGradient(Graphics& g, const GraphicsPath& shape, PointF from, PointF to, Argb first, Argb second) {
  LinearGradientBrush brush(from, to, first, second);
  g.FillPath(brush, shape);
}

void FillGradient(Graphics& g, const RectF& rect, PointF from, PointF to, Argb first, Argb second) {
  LinearGradientBrush brush(from, to, first, second);
  g.FillRectangle(brush, rect.x, rect.y, rect.width, rect.height);
}

void StrokeGradient(Graphics& g, const GraphicsPath& shape, PointF from, PointF to, Argb first, Argb second) {
  LinearGradientBrush brush(from, to, first, second);
  Pen pen;
  pen.Create(brush, 1.0f);
  g.DrawPath(pen, shape);
}

void StrokeGradientLine(Graphics& g, PointF start, PointF end, PointF from, PointF to, Argb first, Argb second) {
  LinearGradientBrush brush(from, to, first, second);
  Pen pen;
  pen.Create(brush, 1.0f);
  g.DrawLine(pen, start.x, start.y, end.x, end.y);
}

void AddCloseShape(GraphicsPath& path, float x, float y, float width, float height, float corner) {
  path.AddLine(x, y + height, x, y);
  path.AddLine(x, y, x + width - corner, y);
  path.AddArc(x + width - corner, y, corner, corner, 270.0f, 90.0f);
  path.AddLine(x + width, y + corner, x + width, y + height);
}

void AddTabShape(GraphicsPath& path, float x, float y, float width, float height, float corner) {
  path.AddLine(x, y + height, x, y + corner);
  path.AddArc(x, y, corner, corner, 180.0f, 90.0f);
  path.AddLine(x + corner, y, x + width - corner, y);
  path.AddArc(x + width - corner, y, corner, corner, 270.0f, 90.0f);
  path.AddLine(x + width, y + corner, x + width, y + height);
}

}  // namespace corvelle::frame

namespace corvelle {
void PaintCacheDeleter::operator()(frame::PaintCache* p) const { delete p; }
}  // namespace corvelle
