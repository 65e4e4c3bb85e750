#include "skin/frame_paint_support.h"

#include "controls/control_background.h"

namespace corvelle::frame {

bool ClientSize(HWND window, int* width, int* height) {
  RECT client{};
  if (window == nullptr || !GetClientRect(window, &client)) return false;
  *width = client.right - client.left;
  *height = client.bottom - client.top;
  return true;
}

PainterGraphics::PainterGraphics(SkinRecord& record, Graphics* given, bool full) : graphics_(given) {
  if (!full || given == nullptr) {
    own_.emplace(record.backBuffer.Get());
    graphics_ = &own_->Get();
  }
}

void PainterGraphics::Sync() {
  graphics_->Flush(1);
  GdiFlush();
}

void CopyBackBufferToWindow(const SkinRecord& record, const RECT& rect) {
  if (!record.backBuffer || rect.right <= rect.left || rect.bottom <= rect.top) return;
  HDC dc = ExcludeChildWindows(record.hwnd, nullptr);
  if (dc == nullptr) return;
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, record.backBuffer.Get(), rect.left,
         rect.top, SRCCOPY);
  ReleaseDC(record.hwnd, dc);
}

void CopyBackBufferToComposition(const SkinRecord& record, const RECT& rect) {
  if (!record.backBuffer || !record.backgroundCopy) return;
  BitBlt(record.backgroundCopy.Get(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
         record.backBuffer.Get(), rect.left, rect.top, SRCCOPY);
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
