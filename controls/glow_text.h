// Glowing text: a soft halo made by shrinking and enlarging a picture of the
// text, with the text drawn sharply over it.
#pragma once

#include <windows.h>

#include "graphics/gdiplus_wrappers.h"

namespace corvelle {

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
};

// Size of the shrunk halo picture for a text box of width × height.
SIZE GlowHaloSize(int width, int height, int blur);

// Text with a soft halo: the text drawn in the glow colour, shrunk by the blur
// factor and enlarged again, then outlined faintly and drawn in the text colour.
void DrawGlowText(Graphics& g, const char* text, const RectF& rect, COLORREF textColour, COLORREF glowColour,
                  const GlowTextOptions& options = {});

}  // namespace corvelle
