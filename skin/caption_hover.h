// The caption buttons and the mouse: the button it is over, the fade in of
// that button and the fade out of the one it left, and the button held down.
#pragma once

#include <functional>

namespace corvelle {

// A button's fade: which button (1-based, 0 none), and how far (0..8).
struct FadePair {
  int button = 0;
  int step = 0;
};

// What the mouse does to a window's caption buttons. Each call takes one
// event, changes the state and has `draw` show the buttons that change; the
// window owns the timer and the mouse capture. Buttons are 1-based; 0 is none.
class CaptionHover {
 public:
  static constexpr int kFadeSteps = 8;
  static constexpr int kAlphaStep = 30;  // hover alpha per fade step

  // Draws `button` plain (alpha 0), hovered at `alpha`, or pressed.
  using Draw = std::function<void(int button, bool pressed, int alpha)>;

  int Hot() const noexcept { return hot_; }
  const FadePair& FadingIn() const noexcept { return fadeIn_; }
  const FadePair& FadingOut() const noexcept { return fadeOut_; }
  // The fades want the timer (the mouse is near the buttons, or a fade runs).
  bool Timed() const noexcept { return timed_; }
  int Held() const noexcept { return held_; }
  bool HeldDrawnPressed() const noexcept { return heldDrawnPressed_; }

  // The mouse is over button `hit` (0: none), near the buttons or not: the
  // button it left fades out, the new one in. True when the timer must start.
  bool Follow(int hit, bool nearButtons, const Draw& draw);
  // A held button looks pressed while the mouse is over it (`hit`), plain
  // once it is dragged off, as the system's own caption buttons do.
  void FollowHeld(int hit, const Draw& draw);
  // The mouse left the window: the hot button fades out.
  void Leave(const Draw& draw);
  // One timer tick of both fades. True when the timer is no longer wanted
  // (the mouse is away and the fade out has ended): the state is reset.
  bool Step(bool mouseInside, const Draw& draw);
  // The left button went down (before the window reacts to it).
  void StopFadeIn() noexcept { fadeIn_.button = 0; }
  // The left button went down on `button`: drawn pressed, held when `hold`.
  void Press(int button, bool hold, const Draw& draw);
  // The held button is let go; returns it (0: none was held).
  int LetGo() noexcept;
  // The left button came up over `hit` after `held` was let go, with `held`
  // drawn pressed or not: released where pressed, the button is hot again.
  void Release(int held, int hit, bool drawnPressed, const Draw& draw);
  // The capture went elsewhere while a button was held: no action follows.
  void CaptureLost(const Draw& draw);
  // The window's size changed: no button is hot.
  void ForgetHot() noexcept { hot_ = 0; }

 private:
  int hot_ = 0;
  FadePair fadeIn_;
  FadePair fadeOut_;
  bool timed_ = false;
  // The button the left mouse button went down on, while it is held (the
  // window has the capture meanwhile). Only a release over it acts.
  int held_ = 0;
  bool heldDrawnPressed_ = false;  // the mouse is over it: drawn pressed
};

}  // namespace corvelle
