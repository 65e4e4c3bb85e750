/*
 * Draws text in three layers: a blurred halo picture, four faint copies around the text position,
 * and the text itself on top. DrawGlowText settles the string format and the font first, because
 * the halo and the sharp text have to share them. The halo comes from MakeHalo, either straight
 * into a local bitmap or through the caller's GlowHaloCache under the key that HaloKey builds.
 * When no halo can be made, that layer is left out and the text is still drawn.
 */
#include "graphics/glow_text.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "graphics/drawing_primitives.h"
#include "graphics/image.h"

namespace corvelle {

namespace {

constexpr int kLineLimit = 0x2000;
constexpr int kNoWrap = 0x1000;
constexpr int kTrimEllipsisCharacter = 3;
constexpr int kCompositingHighQuality = 3;
constexpr int kPixelOffsetHalf = 3;
constexpr int kTextAntiAliasGridFit = 3;

void UseSmoothScaling(Graphics& g) {
  g.SetSmoothingMode(kSmoothingAntiAlias);
  g.SetInterpolationMode(kInterpolationHighQualityBicubic);
  g.SetCompositingQuality(kCompositingHighQuality);
  g.SetPixelOffsetMode(kPixelOffsetHalf);
}

// The text in the glow colour, shrunk and enlarged back: a blurred halo.
bool MakeHalo(const std::string& text, const Font& font, const StringFormat& format, COLORREF glowColour, int width,
              int height, int blur, Bitmap& halo) {
  const SIZE small = GlowHaloSize(width, height, blur);
  Bitmap sharp;
  if (!sharp.CreateEmpty(width, height)) return false;
  {
    // The block ends the drawing on `sharp` before `sharp` becomes the source of the next step;
    // the block for `shrunk` does the same.
    Graphics g;
    if (!g.CreateFromImage(sharp)) return false;
    SolidBrush brush(ToArgb(glowColour));
    g.DrawString(text, font, RectF{0, 0, static_cast<float>(width), static_cast<float>(height)}, format, brush);
  }
  Bitmap shrunk;
  if (!shrunk.CreateEmpty(small.cx, small.cy)) return false;
  {
    Graphics g;
    if (!g.CreateFromImage(shrunk)) return false;
    UseSmoothScaling(g);
    g.DrawImage(sharp, 0, 0, static_cast<float>(small.cx), static_cast<float>(small.cy));
  }
  if (!halo.CreateEmpty(width, height)) return false;
  Graphics g;
  if (!g.CreateFromImage(halo)) return false;
  UseSmoothScaling(g);
  // The shift by 1 matches the ink, which DrawGlowText draws at rect + 1 while placing this
  // picture at rect itself.
  return g.DrawImage(shrunk, 1, 1, static_cast<float>(width), static_cast<float>(height));
}

// Everything a halo depends on, as one text.
std::string HaloKey(const std::string& text, const GlowTextOptions& options, const StringFormat& format,
                    COLORREF glowColour, int width, int height) {
  namespace gp = Gdiplus::DllExports;
  INT flags = 0;
  Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
  Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentNear;
  Gdiplus::StringTrimming trimming = Gdiplus::StringTrimmingNone;
  INT hotkeyPrefix = 0;
  // An empty wrapper means the default format, so the values set above stand in for it.
  if (format.Native() != nullptr) {
    gp::GdipGetStringFormatFlags(format.Native(), &flags);
    gp::GdipGetStringFormatAlign(format.Native(), &align);
    gp::GdipGetStringFormatLineAlign(format.Native(), &lineAlign);
    gp::GdipGetStringFormatTrimming(format.Native(), &trimming);
    gp::GdipGetStringFormatHotkeyPrefix(format.Native(), &hotkeyPrefix);
  }
  std::uint32_t sizeBits = 0;  // the size exactly, not a rounded text of it
  static_assert(sizeof sizeBits == sizeof options.size, "float is 32 bits");
  std::memcpy(&sizeBits, &options.size, sizeof sizeBits);

  // The zero byte keeps text and family apart: "ab" with "c" and "a" with "bc" give different
  // keys. A new option that changes the halo must be added here, or the cache returns an outdated
  // picture.
  std::string key = text + '\0' + (options.family != nullptr ? options.family : "");
  auto add = [&key](long long value) { key += '|' + std::to_string(value); };
  add(options.style);
  add(sizeBits);
  add(options.blur);
  add(width);
  add(height);
  add(glowColour);
  add(flags);
  add(align);
  add(lineAlign);
  add(trimming);
  add(hotkeyPrefix);
  return key;
}

}  // namespace

// Integer division: a 100 × 30 box with blur 4 gives 25 × 7. A side shorter than the blur gives 0,
// which Bitmap::CreateEmpty refuses, so such a box gets no halo.
SIZE GlowHaloSize(int width, int height, int blur) {
  if (blur < 1) blur = 1;
  return SIZE{width / blur, height / blur};
}

void DrawGlowText(Graphics& g, const char* text, const RectF& rect, COLORREF textColour, COLORREF glowColour,
                  const GlowTextOptions& options) {
  if (text == nullptr) return;
  const std::string value(text);
  const int width = static_cast<int>(rect.width);
  const int height = static_cast<int>(rect.height);

  StringFormat own;
  if (options.format == nullptr) {
    own.Create(kLineLimit, 0);
    if (options.trim) own.SetTrimming(kTrimEllipsisCharacter);
    // SetFlags replaces the whole set, so the line limit is passed again.
    if (options.noWrap && !options.keepWrap) own.SetFlags(kLineLimit | kNoWrap);
    own.SetAlignment(options.hAlign);
    own.SetLineAlignment(options.vAlign);
  }
  const StringFormat& format = options.format != nullptr ? *options.format : own;
  Font font(options.family != nullptr ? options.family : "宋体", options.size, options.style, kUnitWorld);

  if (width > 0 && height > 0) {
    auto make = [&](Bitmap& halo) {
      return MakeHalo(value, font, format, glowColour, width, height, options.blur, halo);
    };
    // Hides the string format of the same name inside this block; `format` still refers to the
    // outer one.
    Bitmap own;
    const Bitmap* halo = nullptr;
    if (options.haloCache != nullptr) {
      // The result points into the cache and holds until its next Get. A failed attempt is
      // remembered too and is not repeated for the same key.
      halo = options.haloCache->Get(HaloKey(value, options, format, glowColour, width, height), make);
    } else if (make(own)) {
      halo = &own;
    }
    if (halo != nullptr) g.DrawImage(*halo, rect.x, rect.y);
  }
  g.SetTextRenderingHint(kTextAntiAliasGridFit);

  SolidBrush glow(ToArgb(glowColour, 60));
  // The four direct neighbours of (1, 1), where the ink goes.
  const float offsets[4][2] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
  for (const auto& offset : offsets) {
    g.DrawString(value, font,
                 RectF{rect.x + offset[0], rect.y + offset[1], static_cast<float>(width), static_cast<float>(height)},
                 format, glow);
  }
  SolidBrush ink(ToArgb(textColour, 254));
  g.DrawString(value, font, RectF{rect.x + 1, rect.y + 1, static_cast<float>(width), static_cast<float>(height)},
               format, ink);
}

}  // namespace corvelle
