// Glowing text: a soft halo made by shrinking and enlarging a picture of the
// text, with the text drawn sharply over it.
#pragma once

#include <windows.h>

namespace corvelle {

class Graphics;      // graphics/gdiplus_wrappers.h
class StringFormat;  // graphics/gdiplus_wrappers.h

// {x, y, width, height} in floats.
struct TextBox {
    float x = 0, y = 0, width = 0, height = 0;
};

struct GlowTextOptions {
    int blur = 4;
    const char* family = "宋体";
    int style = 0;
    float size = 12;
    int hAlign = 0;  // 0 near, 1 centre, 2 far
    int vAlign = 0;
    bool trim = false;
    bool noWrap = false;
    bool keepWrap = false;
    const StringFormat* format = nullptr;  // used as given, not deleted
};

// Text with a soft halo: the text drawn in the glow colour, shrunk by the blur
// factor and enlarged again, then outlined faintly and drawn in the text colour.
void DrawGlowText(Graphics& g, const char* text, const TextBox& rect, COLORREF textColour,
                  COLORREF glowColour, const GlowTextOptions& options = {});

}  // namespace corvelle
