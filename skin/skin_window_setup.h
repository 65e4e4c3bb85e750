// Turning a top-level window into a skinned one, and the settings that can be
// changed afterwards. Every option is optional: an empty std::optional means
// "not given" and takes the documented default.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "skin/skin_state.h"

namespace corvelle {

struct SkinWindowOptions {
  std::optional<int> titleHeight;                      // below 25 becomes 25; default 25
  std::optional<bool> framed;                          // default 1; caption tooltips only when given non-zero
  std::optional<bool> resizable;                       // default 1
  std::optional<bool> helpButton;                      // default 0
  std::optional<bool> menuButton;                      // default 0
  std::optional<bool> showTitle;                       // default 1
  std::optional<bool> colourBelowTitle;                // default 0
  std::optional<int> statusHeight;                     // default 0 = no status bar
  std::optional<std::vector<StatusItem>> statusItems;  // default one item of width -1
  std::optional<PngBytes> backdropImage;               // the window's own backdrop picture
  std::optional<int> backdropMode;                     // default the engine's backdrop mode
  std::optional<Colour> bodyColour;                    // default -1 (none)
  std::optional<int> bodyAlpha;                        // default 255
  std::optional<bool> hideCloseButton;                 // default 0
  std::optional<bool> hideIcon;                        // default 0
  const NineGridImage* buttonNineGrid = nullptr;       // taken only when loaded
  std::optional<bool> dragAnywhere;                    // default 1
};

// Skins `hwnd` once; a window that is already in the skin table is left alone.
void SkinWindow(HWND hwnd, const SkinWindowOptions& options = {});

struct SkinBackgroundOptions {
  std::optional<std::string> imageFile;
  std::optional<PngBytes> imageBytes;
  std::optional<Colour> backdropColour;
  std::optional<Colour> themeColour;  // -1: the backdrop colour becomes the theme colour
  std::optional<int> backdropMode;
};

// Engine-wide backdrop colour, picture and theme colour; visible skinned
// windows are repainted at once.
void SetSkinBackground(const SkinBackgroundOptions& options = {});

// Close animation kind (1-9, 0 none) of a skinned window; 0 when not skinned.
int SetCloseAnimation(HWND hwnd, int kind);

struct StatusBarStyleOptions {
  std::optional<bool> useInverse;    // default 1
  std::optional<bool> glow;          // default 0
  std::optional<Colour> textColour;  // default 0
  std::optional<Colour> glowColour;  // default 0xFFFFFF
  std::optional<std::string> font;   // default: unchanged
  std::optional<int> fontSize;       // default: unchanged
};

// Status-bar text style of a skinned window; 0 when not skinned.
int SetStatusBarStyle(HWND hwnd, const StatusBarStyleOptions& options = {});

// Average colour of 2000 random pixels in the right-hand tenth of the picture;
// 0 for a picture that does not decode.
Colour PictureEdgeColour(const PngBytes& bytes, int samples = 2000);

// The picture with a fade into `fade` on its right (mode 0) or left (mode 1)
// and along its bottom, encoded as PNG; empty when the picture does not decode.
PngBytes BlendBackdropPicture(const PngBytes& bytes, Colour fade, bool leftFade);

}  // namespace corvelle
