// One caption button in its plain, hovered or pressed look, redrawn over its
// own patch of the title cache.
#include <algorithm>
#include <cstdint>

#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "skin/background_restore.h"
#include "skin/frame_paint_support.h"
#include "skin/frame_painter.h"

namespace corvelle {

namespace {

using frame::AddCloseShape;
using frame::AddTabShape;
using frame::FillGradient;

// COLORREF holds red in its lowest byte, so 0x0000FF is red and not blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

struct ButtonBox {
  float x, y, w, h;
};

void DrawGlyph(Graphics& g, SkinnedWindow& record, const PngBytes& bytes, float x, float y, float w, float h) {
  if (const Image* glyph = frame::PaintCacheOf(record).Picture(bytes)) g.DrawImage(*glyph, x, y, w, h);
}

void DrawPressed(Graphics& g, SkinnedWindow& record, const CaptionButton& button, const ButtonBox& b,
                 const PngBytes& glyph) {
  GraphicsPath shape(0);
  const bool close = button.kind == kCaptionClose;
  if (close) {
    AddCloseShape(shape, b.x, b.y, b.w, b.h, 5);
  } else {
    shape.AddRectangle(RectF{b.x, b.y, b.w, b.h});
  }
  FillGradient(g, shape, PointF{b.x, b.y}, PointF{b.x, b.y + b.h}, close ? ToArgb(kRed, 255) : ToArgb(kBlack, 80),
               close ? ToArgb(kWhite, 30) : ToArgb(kWhite, 5));
  DrawGlyph(g, record, glyph, b.x, b.y, b.w - 1, b.h);
}

// Hover highlight at alpha 0-240; the button's patch has been restored.
void DrawHover(Graphics& g, const CaptionButton& button, const ButtonBox& b, int alpha) {
  const bool close = button.kind == kCaptionClose;
  const PointF top{b.x, b.y};
  const PointF bottom{b.x, b.y + b.h + 1};
  const unsigned a = static_cast<unsigned>(alpha);

  GraphicsPath shape(0);
  if (!close) AddTabShape(shape, b.x, b.y, b.w, b.h, 1);
  // The dark layer under the colour has a fifth of the highlight's strength: at alpha 240 it
  // starts at 48 and fades to nothing.
  FillGradient(g, shape, top, bottom, ToArgb(kBlack, a / 5), ToArgb(kWhite, 0));
  if (!close) {
    FillGradient(g, shape, top, bottom, ToArgb(static_cast<COLORREF>(SkinEngine().themeColour), a), ToArgb(kWhite, 0));
  } else {
    shape.Reset();
    AddCloseShape(shape, b.x, b.y, b.w, b.h, 5);
    FillGradient(g, shape, top, bottom, ToArgb(kRed, a), ToArgb(kWhite, 0));
  }

  GraphicsPath gloss(0);
  // The gloss outline covers the upper 80% of the button, but its gradient runs over the full
  // height, so the line has not quite faded out at its lower edge.
  const float glossHeight = b.h * 0.8f;
  if (close) {
    AddCloseShape(gloss, b.x, b.y, b.w - 1, glossHeight, 5);
  } else {
    AddTabShape(gloss, b.x, b.y, b.w - 1, glossHeight, 1);
  }
  frame::StrokeGradient(g, gloss, top, bottom, ToArgb(kWhite, static_cast<unsigned>(a * 0.8)), ToArgb(kWhite, 0));
}

// The faint vertical lines that part the buttons.
void DrawSeparators(Graphics& g, const SkinnedWindow& record, int i) {
  const IntBox& band = record.Caption().Band();
  const float top = static_cast<float>(band.top);
  const float lineTop = top + 1;
  const float lineBottom = top + static_cast<float>(band.height) - 4;
  const PointF fadeEnd{0, top + static_cast<float>(band.height) - 3};
  auto line = [&](float x, unsigned alpha) {
    frame::StrokeGradientLine(g, PointF{x, lineTop}, PointF{x, lineBottom}, PointF{x, top}, PointF{x, fadeEnd.y},
                              ToArgb(kBlack, alpha), ToArgb(kBlack, 0));
  };
  const CaptionButton& button = *record.Caption().At(i);
  line(button.rect.x - 2, i == 1 ? 100u : 60u);
  if (i < record.Caption().Count()) {
    line(record.Caption().At(i + 1)->rect.x - 2, 60u);
  }
}

// The record's caption looks, ready for this window's buttons and colours;
// null when there is no room for them.
PatchMemo* PreparedCaptionLooks(SkinnedWindow& record) {
  int width = 0;
  int height = 0;
  for (const CaptionButton& button : record.Caption()) {
    width = std::max(width, button.width + 2);
    height = std::max(height, button.height + 1);
  }
  // Looks depend on the theme colour and, for the maximise button, on the state.
  const std::uint64_t tag = (static_cast<std::uint64_t>(record.Placement().Maximised() ? 1 : 0) << 32) |
                            static_cast<std::uint32_t>(SkinEngine().themeColour);
  PatchMemo& looks = frame::PaintCacheOf(record).captionLooks;
  // Every step of a fade for every button (0 included), and a few to spare.
  const int cells = record.Caption().Count() * 10;
  return looks.Prepare(width, height, cells, tag) ? &looks : nullptr;
}

}  // namespace

bool PaintCaptionButton(SkinnedWindow* record, int i, Graphics* given, bool full, bool pressed, int hoverAlpha) {
  if (record == nullptr || !record->BackBuffer() || !record->Title().Ground()) return false;
  const CaptionButton* button = record->Caption().At(i);
  if (button == nullptr) return false;

  const int x = static_cast<int>(button->rect.x - 1);
  const int y = record->Caption().Band().top + 1;
  const int w = button->width;
  const int h = button->height;
  const ButtonBox box{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  const PngBytes& glyph =
      (button->kind == kCaptionMaxRestore && record->Placement().Maximised()) ? button->alternateImage : button->image;
  const RECT patch = frame::Box(x, y, w, h);

  if (pressed) {
    frame::PainterGraphics painter(*record, given, full);
    RestoreFromBackground(record, patch);
    painter.Sync();
    DrawPressed(painter.Get(), *record, *button, box, glyph);
    painter.Sync();
    frame::RepaintFromBackBuffer(*record, patch);
    return true;
  }

  // The hover look reaches one pixel to each side and one below.
  const RECT reach{x - 1, y, x + w + 1, y + h + 1};
  PatchMemo* looks = full ? nullptr : PreparedCaptionLooks(*record);
  const std::uint64_t lookKey = (static_cast<std::uint64_t>(i) << 32) | static_cast<std::uint32_t>(hoverAlpha);
  if (looks != nullptr && looks->Restore(lookKey, record->BackBuffer().Dc(), reach)) {
    frame::RepaintFromBackBuffer(*record, patch);
    return true;
  }

  frame::PainterGraphics painter(*record, given, full);
  Graphics& g = painter.Get();
  if (!full) g.SetSmoothingMode(kSmoothingAntiAlias);
  painter.Sync();
  RestoreFromBackground(record, reach);
  painter.Sync();
  // At alpha 0 every colour of the highlight is fully transparent.
  if (hoverAlpha > 0) DrawHover(g, *button, box, hoverAlpha > 240 ? 240 : hoverAlpha);
  FillGradient(g, RectF{box.x - 1, box.y, box.w + 1, box.h - 1}, PointF{box.x, box.y}, PointF{box.x, box.y + box.h},
               ToArgb(kWhite, 50), ToArgb(kBlack, 0));
  DrawGlyph(g, *record, glyph, box.x, box.y, box.w, box.h);
  DrawSeparators(g, *record, i);
  if (!full) {
    painter.Sync();
    if (looks != nullptr) looks->Store(lookKey, record->BackBuffer().Dc(), reach);
    frame::RepaintFromBackBuffer(*record, patch);
  }
  return true;
}

}  // namespace corvelle
