// The plain push button's body without its caption, for the small buttons
// other controls are made of (up-down arrows, toolbar buttons), and the arrow
// glyph they carry.
#pragma once

#include <windows.h>

#include "graphics/drawing_primitives.h"

namespace corvelle {

class Graphics;  // graphics/gdiplus_wrappers.h

// What a body shows; bits, since a hot button may also be pressed.
enum PushBodyState : UINT {
  kBodyNormal = 0,
  kBodyHover = 0x1,
  kBodyPressed = 0x2,  // held down, or checked
  kBodyDisabled = 0x4,
};

// The push button's hover fade, which the small bodies share: one step per
// tick, the hover picture blended over the shown one with a rising constant
// alpha until the last step shows it whole.
inline constexpr UINT kHoverFadeInterval = 20;  // milliseconds a step
inline constexpr int kHoverFadeLastStep = 10;
inline constexpr int kHoverFadeAlphaPerStep = 25;

// Glyph colours: the caption's, and the disabled caption's.
inline constexpr COLORREF kGlyphColour = 0x404040;
inline constexpr COLORREF kDisabledGlyphColour = 0x606060;

// Draws a body over (x, y, width, height) with corners of `corner` pixels,
// tinted with `theme` when hot or pressed. Nothing for an empty box.
void DrawPushBody(Graphics& g, float x, float y, float width, float height, UINT state, COLORREF theme, int corner = 3);

// Which way an arrow glyph points.
enum class GlyphDirection { Up, Down, Left, Right };

// A filled arrow head centred on (cx, cy), `size` pixels across its base.
void DrawArrowGlyph(Graphics& g, float cx, float cy, float size, GlyphDirection direction, COLORREF colour);

}  // namespace corvelle
