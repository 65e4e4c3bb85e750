// Pictures of controls whose child windows (or inner areas) draw themselves:
// the skin paints those areas in a key colour, and every copy of the picture,
// to the screen and into the composition image, leaves key-coloured pixels out.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "graphics/gdiplus_wrappers.h"

namespace corvelle {

inline constexpr COLORREF kSkinKeyColour = RGB(255, 0, 255);
inline constexpr Argb kSkinKeyArgb = 0xFFFF00FF;

// Copies the width x height picture in `surface` onto the whole-window DC of
// `control` at (0, 0), key colour transparent. The `excluded` rectangles
// (window coordinates; empty ones are ignored) stay out of the copy as well.
void BlitKeyedToWindow(HWND control, HDC surface, int width, int height, std::initializer_list<RECT> excluded = {});

// Stores the picture into the owning record's composition image at the
// control's place, key colour transparent, leaving out the control's visible
// children.
void CommitKeyedImage(HWND control, HDC surface, int width, int height);

}  // namespace corvelle
