#include "controls/push_body.h"

#include "graphics/gdiplus_wrappers.h"

namespace corvelle {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kSilver = 0xC0C0C0;

void FillGradient(Graphics& g, const GraphicsPath& path, PointF from, PointF to, Argb a, Argb b) {
  LinearGradientBrush brush(from, to, a, b);
  g.FillPath(brush, path);
}

void Outline(Graphics& g, const GraphicsPath& path, Argb colour) {
  Pen pen(colour, 1.0f);
  g.DrawPath(pen, path);
}

}  // namespace

// The plain push button's layers, in its order: a white wash, then disabled
// grey or the soft gradient with the hover tint and outline, then the pressed
// tint one pixel inside.
void DrawPushBody(Graphics& g, float x, float y, float width, float height, UINT state, COLORREF theme, int corner) {
  if (width < 2 || height < 2) return;
  GraphicsPath body(0);
  AddRoundedRectangle(body, x, y, width - 1, height - 1, corner);
  SolidBrush wash(ToArgb(kWhite, 160));
  g.FillPath(wash, body);
  const PointF from{x, y};
  const PointF to{x, y + height - 1};
  if ((state & kBodyDisabled) != 0) {
    SolidBrush grey(ToArgb(kSilver, 255));
    g.FillPath(grey, body);
    FillGradient(g, body, from, PointF{x, y + height}, ToArgb(kWhite, 10), ToArgb(kWhite, 50));
    Outline(g, body, ToArgb(kBlack, 80));
    return;
  }
  FillGradient(g, body, from, to, ToArgb(kWhite, 30), ToArgb(kGrey, 60));
  if ((state & kBodyHover) != 0) {
    FillGradient(g, body, from, to, ToArgb(theme, 60), ToArgb(kWhite, 80));
    FillGradient(g, body, from, to, ToArgb(kWhite, 100), ToArgb(theme, 30));
    Outline(g, body, ToArgb(kBlack, 150));
    Outline(g, body, ToArgb(theme, 100));
  } else {
    Outline(g, body, ToArgb(kBlack, 120));
  }
  if ((state & kBodyPressed) != 0 && width > 3 && height > 3) {
    GraphicsPath inner(0);
    AddRoundedRectangle(inner, x + 2, y + 2, width - 3, height - 3, corner);
    FillGradient(g, inner, PointF{x + 2, y + 2}, PointF{x + 2, y + height - 2}, ToArgb(theme, 60), ToArgb(kWhite, 100));
  }
}

void DrawArrowGlyph(Graphics& g, float cx, float cy, float size, GlyphDirection direction, COLORREF colour) {
  if (size < 1) return;
  const float half = size / 2;
  const float depth = size / 2;
  PointF a{}, b{}, tip{};
  switch (direction) {
    case GlyphDirection::Up:
      a = {cx - half, cy + depth / 2};
      b = {cx + half, cy + depth / 2};
      tip = {cx, cy - depth / 2};
      break;
    case GlyphDirection::Down:
      a = {cx - half, cy - depth / 2};
      b = {cx + half, cy - depth / 2};
      tip = {cx, cy + depth / 2};
      break;
    case GlyphDirection::Left:
      a = {cx + depth / 2, cy - half};
      b = {cx + depth / 2, cy + half};
      tip = {cx - depth / 2, cy};
      break;
    case GlyphDirection::Right:
      a = {cx - depth / 2, cy - half};
      b = {cx - depth / 2, cy + half};
      tip = {cx + depth / 2, cy};
      break;
  }
  GraphicsPath head(0);
  head.AddLine(a.x, a.y, b.x, b.y);
  head.AddLine(b.x, b.y, tip.x, tip.y);
  head.CloseFigure();
  SolidBrush brush(ToArgb(colour, 255));
  g.FillPath(brush, head);
}

}  // namespace corvelle
