// Glowing text: a soft halo made by shrinking and enlarging a picture of the
// text, with the text drawn sharply over it.
#pragma once

#include <windows.h>

#include <string>

#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"

namespace corvelle {

// The halo of the last glowing text drawn with it, kept for the next drawing
// of the same text in the same font, box and glow colour: making a halo
// costs more than drawing the text itself.
class GlowHaloCache {
 public:
  GlowHaloCache() = default;
  GlowHaloCache(const GlowHaloCache&) = delete;
  GlowHaloCache& operator=(const GlowHaloCache&) = delete;

  // The halo made from `key` (everything it depends on): the kept one when
  // the key is last time's, else the one `make` (bool(Bitmap&)) makes now.
  // Null when making it failed.
  template <class Make>
  const Bitmap* Get(const std::string& key, Make make) {
    if (!kept_ || key != key_) {
      halo_.Dispose();
      made_ = make(halo_);
      key_ = key;
      kept_ = true;
    }
    return made_ ? &halo_ : nullptr;
  }

 private:
  bool kept_ = false;
  std::string key_;
  bool made_ = false;
  Bitmap halo_;
};

struct GlowTextOptions {
  int blur = 4;  // shrink factor of the halo; below 1 counts as 1
  const char* family = "宋体";
  int style = 0;
  float size = 12;
  int hAlign = 0;  // 0 near, 1 centre, 2 far
  int vAlign = 0;
  bool trim = false;  // ellipsis at the end of what does not fit
  bool noWrap = false;
  bool keepWrap = false;                 // overrides noWrap
  const StringFormat* format = nullptr;  // used as given (then the four flags above are unused), not deleted
  GlowHaloCache* haloCache = nullptr;    // keeps the halo for the next call; not owned
};

// Size of the shrunk halo picture for a text box of width × height.
SIZE GlowHaloSize(int width, int height, int blur);

// Text with a soft halo: the text drawn in the glow colour, shrunk by the blur
// factor and enlarged again, then outlined faintly and drawn in the text colour.
void DrawGlowText(Graphics& g, const char* text, const RectF& rect, COLORREF textColour, COLORREF glowColour,
                  const GlowTextOptions& options = {});

}  // namespace corvelle
