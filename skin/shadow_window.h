// Soft drop shadows of skinned windows: a layered, click-through popup owned
// by the shadowed window, larger by the shadow size on every side, plus the one
// wrapper around UpdateLayeredWindow that shadows and close animations share.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

#include "skin/skin_state.h"

namespace corvelle {

inline constexpr const char kShadowClassName[] = "yinyWindow";

// Sides that carry a shadow: bits 1 top, 2 bottom, 4 left, 8 right; 15 all;
// 16 all without cutting the owner out.
enum ShadowSides : int {
  kShadowTop = 1,
  kShadowBottom = 2,
  kShadowLeft = 4,
  kShadowRight = 8,
  kShadowAllSides = 15,
  kShadowUncut = 16
};

struct ShadowOptions {
  std::optional<int> size;       // default 10
  std::optional<int> sides;      // default 15
  std::optional<Colour> colour;  // default 0 (black)
  std::optional<int> alpha;      // default 80
  std::optional<PngBytes> picture;
  std::optional<int> pictureX;      // default 0
  std::optional<int> pictureY;      // default 0
  std::optional<int> pictureMode;   // default 0: negative coordinates count from the right/bottom
  std::optional<bool> clipOwner;    // default 1
  std::optional<bool> pictureOnly;  // default 0
  std::optional<bool> draggable;    // default 0
};

// Gives a skinned window a shadow (or new shadow settings). 1, or 0 when the
// window is not skinned.
int SetWindowShadow(HWND window, const ShadowOptions& options = {});

// A new shadow window `size` pixels wide around `owner` (visible when the
// owner is); it draws nothing until a ShadowLink is attached to it.
HWND CreateShadowWindow(HWND owner, int size);

// Puts the owner's visible shadow around `ownerBox` (x, y, cx, cy) or, without
// it, around the owner's window rectangle. Moving alone never redraws the
// shadow's picture; a size change does (the shadow repaints on WM_SIZE), and
// `repaint` forces it.
void MoveShadow(HWND owner, bool repaint, const std::optional<IntBox>& ownerBox = std::nullopt);

// The window rectangle a WM_WINDOWPOSCHANGING is about to give `window`: parts
// the flags leave unchanged come from the current rectangle. None when the
// change neither moves nor sizes the window, or leaves it empty.
std::optional<IntBox> ShadowTargetBox(HWND window, const WINDOWPOS& pos);

// Renders the shadow picture and pushes it to the screen.
void PaintShadow(HWND shadow);

LRESULT CALLBACK ShadowWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// How many times a shadow picture has been rendered in this process; lets
// callers check that a plain move does not render.
std::size_t ShadowRenderCount() noexcept;

// UpdateLayeredWindow with per-pixel alpha. A null `source` takes the back
// buffer of the window's record; position and size default to the window's
// own; the source point to (0, 0).
struct LayeredUpdate {
  HDC source = nullptr;
  int alpha = 255;
  std::optional<POINT> position;
  std::optional<SIZE> size;
  POINT sourcePoint = {0, 0};
};
void UpdateLayeredFromDc(HWND window, const LayeredUpdate& update = {});

}  // namespace corvelle
