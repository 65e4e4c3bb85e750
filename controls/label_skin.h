// Labels: text drawn with the image library over whatever the label stands
// on (the window's backdrop or a tinted container), in a chosen font, colour
// and alignment, optionally glowing. Labels are skinned one by one.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "graphics/drawn_area.h"
#include "graphics/glow_text.h"
#include "skin/skin_state.h"

namespace corvelle {

struct LabelOptions {
  std::optional<std::string> fontFamily;   // default "宋体"
  std::optional<int> fontSize;             // default 12 (em-size in world units)
  int fontStyle = 0;                       // bold 1, italic 2, underline 4, strikeout 8
  std::optional<COLORREF> textColour;      // default black
  std::optional<COLORREF> glowColour;      // none: no glow
  std::optional<int> horizontalAlignment;  // 0 near (default), 1 centre, 2 far
  std::optional<int> verticalAlignment;    // default 1 (centre)
  int wrap = 0;                            // 0: lines only at explicit breaks
};

// One skinned label in its record's `labels` list.
struct LabelEntry : ControlEntry {
  int horizontalAlignment = 0;
  int verticalAlignment = 1;
  int wrap = 0;
  Colour textColour = 0;
  bool glow = false;
  Colour glowColour = -1;
  std::string fontFamily = "宋体";
  int fontSize = 12;
  int fontStyle = 0;
  GlowHaloCache halo;  // the glow of the text drawn last
  DrawnArea drawn;     // the text as the last paint drew it, and what it was drawn over
  // The text the next paint shows: a new text is on the screen before the
  // label's own procedure stores it.
  std::optional<std::string> arrivingText;
};

// Skins a label of a skinned window: 1, or 0 when it has no skinned
// top-level window. A label skinned again gets a new entry, which its
// properties then name.
int SkinLabel(HWND label, const LabelOptions& options = {});

// The procedure a skinned label runs.
LRESULT CALLBACK LabelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace corvelle
