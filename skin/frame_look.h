// How a skinned window's frame and body look and behave; set when the window
// is skinned.
#pragma once

#include "skin/skin_types.h"

namespace corvelle {

struct FrameLook {
  bool framed = true;  // drawn border, title bar and caption buttons
  bool resizable = true;
  bool dragAnywhere = true;  // a press anywhere on the body moves the window
  int minTrackWidth = 200;
  int minTrackHeight = 150;
  Colour bodyColour = -1;  // -1: none
  int bodyAlpha = 255;
  bool colourBelowTitle = false;  // the body colour starts below the title bar
  // The window's own backdrop picture (empty: the engine's), how it is laid
  // out, and the colour around it.
  PngBytes backdropImage;
  int backdropMode = 0;
  Colour backdropColour = 0;
};

}  // namespace corvelle
