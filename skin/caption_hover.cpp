/*
 * Turns mouse events and timer ticks into draw calls for one hot button, one fade in, one fade out
 * and one held button. Follow and Leave start the fades, Step advances them and resets the state
 * once they are no longer needed, and Press, FollowHeld, LetGo and Release carry a held button
 * from press to release. LetGo clears the held state, so a caller has to read HeldDrawnPressed
 * before it to have the value for Release.
 */
#include "skin/caption_hover.h"

namespace corvelle {

namespace {

void DrawIfAny(const CaptionHover::Draw& draw, int button, bool pressed, int alpha) {
  if (button >= 1) draw(button, pressed, alpha);
}

}  // namespace

bool CaptionHover::Follow(int hit, bool nearButtons, const Draw& draw) {
  // Only the change from away to near asks for a timer, so a running one is not started twice.
  const bool startTimer = nearButtons && !timed_;
  timed_ = nearButtons;
  if (hot_ >= 1 && hot_ != hit) {
    // There is one fade-out slot, so a fade still running in it is cut short by drawing its button
    // plain.
    if (fadeOut_.step < kFadeSteps) DrawIfAny(draw, fadeOut_.button, false, 0);
    fadeOut_ = FadePair{hot_, 0};
  }
  if (hit >= 1 && hit != hot_) fadeIn_ = FadePair{hit, 0};
  hot_ = hit;
  return startTimer;
}

void CaptionHover::FollowHeld(int hit, const Draw& draw) {
  const bool over = hit == held_;
  if (over == heldDrawnPressed_) return;
  heldDrawnPressed_ = over;
  DrawIfAny(draw, held_, over, 0);
}

void CaptionHover::Leave(const Draw& draw) {
  // A held button keeps its look until the release decides.
  if (held_ >= 1 || hot_ < 1) return;
  if (fadeOut_.step <= kFadeSteps - 1 && fadeIn_.step <= kFadeSteps - 1) {
    DrawIfAny(draw, fadeOut_.button, false, 0);
    fadeIn_ = FadePair{};
  }
  fadeOut_ = FadePair{hot_, 0};
  hot_ = 0;
}

bool CaptionHover::Step(bool mouseInside, const Draw& draw) {
  if (fadeIn_.button >= 1 && fadeIn_.step <= kFadeSteps - 1) {
    ++fadeIn_.step;
    draw(fadeIn_.button, false, kAlphaStep * fadeIn_.step);
  }
  if (fadeOut_.button >= 1 && fadeOut_.step <= kFadeSteps - 1) {
    ++fadeOut_.step;
    // Step 1 draws at 240 - 30 = 210 and step 8 at 0, which is the plain look.
    draw(fadeOut_.button, false, kAlphaStep * kFadeSteps - kAlphaStep * fadeOut_.step);
  }
  if (mouseInside && timed_) return false;
  if (fadeOut_.step < kFadeSteps && fadeOut_.button != 0) return false;
  timed_ = false;
  hot_ = 0;
  fadeIn_ = FadePair{};
  fadeOut_ = FadePair{};
  return true;
}

void CaptionHover::Press(int button, bool hold, const Draw& draw) {
  // A fade still running on this button would draw over the pressed look.
  if (fadeOut_.button == button) fadeOut_ = FadePair{};
  DrawIfAny(draw, button, true, 0);
  if (hold) {
    held_ = button;
    heldDrawnPressed_ = true;
  }
}

int CaptionHover::LetGo() noexcept {
  const int held = held_;
  held_ = 0;
  heldDrawnPressed_ = false;
  return held;
}

void CaptionHover::Release(int held, int hit, bool drawnPressed, const Draw& draw) {
  if (held < 1) return;
  if (hit == held) {
    // Released where it was pressed: the button is the hot one again.
    draw(held, false, kAlphaStep * kFadeSteps);
    hot_ = held;
    // Entered as a finished fade in, so Step does not draw it again.
    fadeIn_ = FadePair{held, kFadeSteps};
    return;
  }
  if (drawnPressed) draw(held, false, 0);
  // The hover starts afresh from where the mouse is now.
  hot_ = 0;
  fadeIn_ = FadePair{};
}

void CaptionHover::CaptureLost(const Draw& draw) {
  // LetGo clears this flag, so it is read first.
  const bool drawnPressed = heldDrawnPressed_;
  const int held = LetGo();
  if (drawnPressed) DrawIfAny(draw, held, false, 0);
}

}  // namespace corvelle
