#include "skin/backdrop_painter.h"

#include <vector>

#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/image.h"
#include "skin/frame_paint_support.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

// A GDI fill between drawing through `g`: each sees what the other drew.
void FillSolid(Graphics& g, HDC dc, const RECT& rect, COLORREF colour) {
  g.Flush(1);
  UniqueBrush brush(CreateSolidBrush(colour & 0xFFFFFF));
  if (brush) FillRect(dc, &rect, brush.get());
  GdiFlush();
}

void DrawBackdropPicture(Graphics& g, const Image& picture, int mode, int width, int height) {
  const int iw = picture.Width();
  const int ih = picture.Height();
  const RectF place = BackdropPlacement(mode, width, height, iw, ih);
  if (mode == 3) {
    g.DrawImage(picture, place.x, place.y, place.width, place.height);
  } else if (mode == 4) {
    // Every second copy mirrored, so the seams match.
    TextureBrush texture(picture, kWrapTileFlipX);
    g.FillRectangle(texture, place.x, place.y, place.width, place.height);
  } else {
    g.DrawImage(picture, place.x, place.y);
  }
}

// The bands along the four edges of a width × height surface that hold every
// pixel within kEdgeBand of an edge (the whole surface when it is small).
}  // namespace

RectF BackdropPlacement(int mode, int clientWidth, int clientHeight, int imageWidth, int imageHeight) {
  const float w = static_cast<float>(clientWidth);
  const float h = static_cast<float>(clientHeight);
  const float iw = static_cast<float>(imageWidth);
  const float ih = static_cast<float>(imageHeight);
  float x = 0;
  float y = 0;
  switch (mode) {
    case 1: x = w - iw; break;
    case 2:
      x = (w - iw) / 2;
      y = (h - ih) / 2;
      break;
    case 3: return RectF{0, 0, w, h};
    case 4: return RectF{0, 0, w, ih};
    case 5: y = h - ih; break;
    case 6:
      x = w - iw;
      y = h - ih;
      break;
    case 7:
      x = (w - iw) / 2;
      y = h - ih;
      break;
    case 8:
      x = w - iw;
      y = (h - ih) / 2;
      break;
    case 9: x = (w - iw) / 2; break;
    case 10: y = (h - ih) / 2; break;
    default: break;
  }
  return RectF{x, y, iw, ih};
}

void PaintBackdrop(SkinnedWindow& record, Graphics& g, HDC dc, int width, int height) {
  const SkinEngineState& engine = SkinEngine();
  const bool ownPicture = !record.Look().backdropImage.empty();

  FillSolid(g, dc, RECT{0, 0, width, height},
            static_cast<COLORREF>(ownPicture ? record.Look().backdropColour : engine.backdropColour));

  const PngBytes& pictureBytes = ownPicture ? record.Look().backdropImage : engine.backdropImage;
  if (const Image* picture = frame::PaintCacheOf(record).Picture(pictureBytes)) {
    DrawBackdropPicture(g, *picture, ownPicture ? record.Look().backdropMode : engine.backdropMode, width, height);
  }

  const int titleHeight = record.Title().Height();
  if (record.Look().bodyColour >= 0) {
    const COLORREF body = static_cast<COLORREF>(record.Look().bodyColour);
    const RECT area = record.Look().colourBelowTitle ? RECT{0, titleHeight, width, height} : RECT{0, 0, width, height};
    if (record.Look().bodyAlpha == 255) {
      FillSolid(g, dc, area, body);
    } else {
      SolidBrush brush(ToArgb(body, static_cast<unsigned>(record.Look().bodyAlpha)));
      g.FillRectangle(brush, static_cast<float>(area.left), static_cast<float>(area.top),
                      static_cast<float>(area.right - area.left), static_cast<float>(area.bottom - area.top));
    }
  }

  if (record.Look().colourBelowTitle) {
    // Black and "no colour" both get a white gloss; any other colour fades in.
    Argb top = ToArgb(0xFFFFFF, 150);
    Argb bottom = ToArgb(0xFFFFFF, 0);
    if (record.Look().bodyColour >= 1) {
      const COLORREF body = static_cast<COLORREF>(record.Look().bodyColour);
      top = ToArgb(body, static_cast<unsigned>(record.Look().bodyAlpha * 0.2));
      bottom = ToArgb(body, static_cast<unsigned>(record.Look().bodyAlpha));
    }
    LinearGradientBrush gloss(PointF{0, 0}, PointF{0, static_cast<float>(titleHeight)}, top, bottom);
    g.FillRectangle(gloss, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(titleHeight));
  }
}

void PaintFrameBorder(const SkinnedWindow& record, HDC dc, int width, int height) {
  GraphicsPath outer(0);
  AddRoundedRectangle(outer, 0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1), 7);
  Pen dark(ToArgb(0x000000, 155), 1.0f);
  const bool innerLine = record.Shadow().Window() == nullptr;
  GraphicsPath inner(0);
  if (innerLine) AddRoundedRectangle(inner, 1, 1, static_cast<float>(width - 3), static_cast<float>(height - 3), 6);
  Pen light(ToArgb(0xFFFFFF, 140), 1.0f);
  // The outlines only touch the pixels near the edges; drawn whole, they cost
  // as much as filling the window.
  // The corners' arcs reach 9 pixels in.
  DrawAlongEdges(dc, RECT{0, 0, width, height}, 16, [&](Graphics& g) {
    g.DrawPath(dark, outer);
    if (innerLine) g.DrawPath(light, inner);
  });
}

}  // namespace corvelle
