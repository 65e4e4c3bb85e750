// One status-bar item: gloss, optional picture and plain or glowing text.
#include <cstdint>

#include "graphics/glow_text.h"
#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "skin/background_restore.h"
#include "skin/frame_paint_support.h"
#include "skin/frame_painter.h"

namespace corvelle {

namespace {

// Serves both as the blur of the glow and as the base of the margin below, so the remembered area
// grows with the halo.
constexpr int kGlowBlur = 4;
// How far past an item's rectangle its drawing can reach.
constexpr int kGlowReach = kGlowBlur + 2;

}  // namespace

bool PaintStatusItem(SkinnedWindow* record, Graphics* given, bool full, int i) {
  if (record == nullptr || !record->BackBuffer()) return false;
  StatusBar& bar = record->Status();
  const StatusTextStyle& style = bar.Style();
  const StatusItem* item = bar.Item(i);
  const IntBox* rect = bar.ItemRect(i);
  if (item == nullptr || rect == nullptr) return false;

  const int x = rect->left;
  const int y = rect->top;
  const int w = rect->width;
  const int h = bar.Height();
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);

  frame::PainterGraphics painter(*record, given, full);
  Graphics& g = painter.Get();
  if (!full) {
    RestoreFromStatusSurface(record, frame::Box(x, y, w, h));
    painter.Sync();
  }
  const COLORREF plain = style.useInverse ? static_cast<COLORREF>(~SkinEngine().backdropColour) & 0xFFFFFF
                                          : static_cast<COLORREF>(item->colour);
  // A full repaint over the pixels the last one drew over gets the item back
  // in one copy. A glowing text's halo may reach past the item's rectangle.
  DrawnArea* drawn = full ? &bar.Drawn(i) : nullptr;
  if (drawn != nullptr) {
    const RECT area{x - kGlowReach, y - kGlowReach, x + w + kGlowReach, y + h + kGlowReach};
    const DrawingKey key = DrawingKey()
                               .Add(item->text)
                               .AddBytes(item->image.data(), item->image.size())
                               .Add(static_cast<std::uint64_t>(plain))
                               .Add(style.glow ? 1u : 0u)
                               .Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(style.textColour)))
                               .Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(style.glowColour)))
                               .Add(style.font)
                               .Add(static_cast<std::uint64_t>(style.fontSize))
                               .Add(static_cast<std::uint64_t>(w))
                               .Add(static_cast<std::uint64_t>(h));
    painter.Sync();
    if (drawn->Replay(record->BackBuffer().Dc(), area, key.Value())) return true;
  }

  frame::FillGradient(g, RectF{fx, fy + 1, fw, fh - 1}, PointF{fx, fy}, PointF{fx, fy + fh}, ToArgb(0xFFFFFF, 60),
                      ToArgb(0xFFFFFF, 10));

  StringFormat format(0, 0);
  format.SetAlignment(kAlignNear);
  format.SetLineAlignment(kAlignCenter);

  RectF textBox{fx + 3, fy + 2, fw - 3, fh};
  if (const Image* picture = frame::PaintCacheOf(*record).Picture(item->image)) {
    int iw = picture->Width();
    int ih = picture->Height();
    if (ih >= h) {
      iw = static_cast<int>(h * 0.7);
      ih = iw;
    }
    g.DrawImage(*picture, fx + 2, fy + (fh - static_cast<float>(ih)) / 2, static_cast<float>(iw),
                static_cast<float>(ih));
    textBox = RectF{fx + static_cast<float>(iw) + 5, fy + 2, fw - static_cast<float>(iw) - 5, fh};
  }

  if (style.glow) {
    GlowTextOptions options;
    options.blur = kGlowBlur;
    options.family = style.font.c_str();
    options.size = static_cast<float>(style.fontSize);
    options.format = &format;
    options.haloCache = &bar.Halo(i);
    DrawGlowText(g, item->text.c_str(), textBox, static_cast<COLORREF>(style.textColour),
                 static_cast<COLORREF>(style.glowColour), options);
  } else {
    Font font(style.font, static_cast<float>(style.fontSize), kFontRegular, kUnitPixel);
    SolidBrush brush(ToArgb(plain));
    g.DrawString(item->text, font, textBox, format, brush);
  }

  if (drawn != nullptr) {
    painter.Sync();
    drawn->Keep(record->BackBuffer().Dc());
  }
  if (!full) {
    painter.Sync();
    const RECT changed = frame::Box(x, y, w, h);
    frame::CopyBackBufferToComposition(*record, changed);
    frame::RepaintFromBackBuffer(*record, changed);
  }
  return true;
}

}  // namespace corvelle
