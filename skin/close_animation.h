// Animations played when a skinned window closes: ten frames of a shrinking,
// fading picture of the window pushed with UpdateLayeredWindow, sleeping
// between frames on the GUI thread.
#pragma once

#include <windows.h>

#include <vector>

#include "graphics/drawing_primitives.h"

namespace corvelle {

// Kinds 1-9; any other value plays nothing.
enum CloseAnimationKind : int {
  kCloseNone = 0,
  kCloseShrink = 1,
  kClosePulse = 2,
  kCloseFade = 3,
  kCloseFoldHorizontal = 4,
  kCloseCollapseUp = 5,
  kCloseCollapseDown = 6,
  kCloseCollapseLeft = 7,
  kCloseCollapseRight = 8,
  kCloseFoldVertical = 9
};

inline constexpr int kCloseAnimationSteps = 10;

// One frame: where the window is shown, how opaque, and the pause after it.
struct CloseFrame {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int alpha = 0;
  DWORD sleepMs = 0;
};

// The ten frames of `kind` for a window starting at `start` (screen
// rectangle); empty for a kind that plays nothing.
std::vector<CloseFrame> CloseAnimationFrames(int kind, const RECT& start);

// One animation in progress: the window's picture taken at the start, and a
// frame surface the frames are stretched into.
class CloseAnimation {
 public:
  // Takes the picture and makes the window layered. `alreadyLayered` (kind 3
  // only) leaves the layered style as it is.
  CloseAnimation(HWND window, int kind, bool alreadyLayered = false);
  CloseAnimation(const CloseAnimation&) = delete;
  CloseAnimation& operator=(const CloseAnimation&) = delete;

  bool Playable() const { return !frames_.empty(); }
  const std::vector<CloseFrame>& Frames() const { return frames_; }
  // Pushes frame i (1-based) to the screen; no sleeping.
  void ShowFrame(int i);

 private:
  HWND window_;
  std::vector<CloseFrame> frames_;
  int startWidth_ = 0;
  int startHeight_ = 0;
  MemorySurface picture_;
  MemorySurface frame_;
};

// Plays the animation of `kind` on `window`; returns after the last frame.
void PlayCloseAnimation(HWND window, int kind, bool alreadyLayered = false);

}  // namespace corvelle
