// The bottom layers of a skinned window's picture: backdrop colour and picture,
// body colour, title gloss, and the frame's outline.
#pragma once

#include <windows.h>

#include "graphics/gdiplus_wrappers.h"
#include "skin/skin_state.h"

namespace corvelle {

// Where a backdrop picture of iw × ih goes in a client area of W × H for the
// placement mode (0-10); mode 3 stretches to the whole area, mode 4 is a strip
// tiled across the top. Unknown modes place the picture at (0, 0).
RectF BackdropPlacement(int mode, int clientWidth, int clientHeight, int imageWidth, int imageHeight);

// Backdrop colour, backdrop picture, body colour and title gloss, into `dc`
// (the back buffer) and `g` (a graphics object on it).
void PaintBackdrop(SkinnedWindow& record, Graphics& g, HDC dc, int width, int height);

// Dark outer outline; the white inner line only without a shadow window.
// Drawn straight into the pixels of `dc` (the back buffer): call after the
// drawing through other graphics objects on it has been flushed.
void PaintFrameBorder(const SkinnedWindow& record, HDC dc, int width, int height);

}  // namespace corvelle
