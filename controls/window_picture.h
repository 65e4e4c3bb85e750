// Pictures of controls whose inner areas or child windows draw themselves
// (edit text, list rows, a combo box's edit): every copy of such a picture,
// to the screen and into the composition image, leaves those areas out by
// clipping. (A colour-keyed copy would cost a pass over every pixel; under
// Wine it was most of an edit box's paint.)
#pragma once

#include <windows.h>

#include <vector>

namespace corvelle {

// Copies the width x height picture in `picture` onto the whole-window DC of
// `control` at (0, 0), leaving out `leftOut` (window coordinates; empty
// rectangles are ignored). For the control's own paints only.
void ShowPictureOnWindow(HWND control, HDC picture, int width, int height, const std::vector<RECT>& leftOut = {});

// Stores the picture into the owning record's composition image at the
// control's place, leaving out `leftOut` (window coordinates of the control)
// and the control's visible children.
void CommitPicture(HWND control, HDC picture, int width, int height, const std::vector<RECT>& leftOut = {});

}  // namespace corvelle
