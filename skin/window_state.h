// Two small parts of a skinned window's state that many of its message
// handlers look at: how the window is placed (maximised, minimised, being
// moved or sized by the user) and what its frame's next paint has to do.
#pragma once

namespace corvelle {

// How a skinned window is placed, as the window's own handlers have seen it.
class WindowPlacement {
 public:
  bool Maximised() const noexcept { return maximised_; }
  bool Minimised() const noexcept { return minimised_; }
  void SetMaximised(bool maximised) noexcept { maximised_ = maximised; }
  void SetMinimised(bool minimised) noexcept { minimised_ = minimised; }

  // The user is dragging the window (WM_MOVING) or one of its edges
  // (WM_SIZING); both end with the move-size loop (WM_EXITSIZEMOVE).
  bool Moving() const noexcept { return moving_; }
  bool Sizing() const noexcept { return sizing_; }
  void BeginMove() noexcept { moving_ = true; }
  void BeginSize() noexcept { sizing_ = true; }
  void EndMoveSize() noexcept { moving_ = sizing_ = false; }

 private:
  bool maximised_ = false;
  bool minimised_ = false;
  bool moving_ = false;
  bool sizing_ = false;
};

// What the next paint of a skinned window's frame has to do, and what the
// last one left. A full repaint draws backdrop, frame, title and status bar
// into the back buffer afresh; any other paint copies the buffer out.
class FrameRepaint {
 public:
  // Whether the next paint draws the frame afresh (a new window, size, state
  // or look); a new record starts with one due.
  bool FullDue() const noexcept { return fullDue_; }
  void AskFull() noexcept { fullDue_ = true; }
  void SetFullDue(bool due) noexcept { fullDue_ = due; }

  // The frame was drawn afresh at `width` x `height` (client size). The
  // children clip against this size until the next full repaint.
  void Painted(int width, int height) noexcept {
    fullDue_ = false;
    paintedWidth_ = width;
    paintedHeight_ = height;
  }
  int PaintedWidth() const noexcept { return paintedWidth_; }
  // The size the children clip against before the first full repaint.
  void SetPaintedSize(int width, int height) noexcept {
    paintedWidth_ = width;
    paintedHeight_ = height;
  }
  int PaintedHeight() const noexcept { return paintedHeight_; }

  // The window's show drew the frame (the first show of a window never
  // hidden): until the next full paint, a paint copies the whole buffer, as
  // its paint DC is clipped to what the show uncovered.
  bool PaintedOnShow() const noexcept { return paintedOnShow_; }
  void ShownAndPainted() noexcept {
    paintedOnShow_ = true;
    fullDue_ = false;
    hiddenBefore_ = false;
  }
  // A later show no longer draws the frame itself.
  void SkipShowPaint() noexcept { hiddenBefore_ = true; }
  // The window was hidden: as above, and the show's mark goes.
  void Hidden() noexcept {
    hiddenBefore_ = true;
    paintedOnShow_ = false;
  }
  bool HiddenBefore() const noexcept { return hiddenBefore_; }

  // Before a due full paint, the erase puts the last composition back once,
  // so the window never shows an empty frame while it waits for its paint.
  bool ErasedFromComposition() const noexcept { return erasedFromComposition_; }
  void NoteErasedFromComposition() noexcept { erasedFromComposition_ = true; }
  // A full paint has reached the screen: the show's and the erase's marks go.
  void FullPaintShown() noexcept {
    erasedFromComposition_ = false;
    paintedOnShow_ = false;
  }

  // List views repaint after the next full paint (a window opened from its
  // icon: their headers showed the old picture).
  void AskListRefresh() noexcept { listRefreshDue_ = true; }
  bool ListRefreshDue() const noexcept { return listRefreshDue_; }
  // Whether one was due; it is not any more.
  bool TakeListRefresh() noexcept {
    const bool due = listRefreshDue_;
    listRefreshDue_ = false;
    return due;
  }

 private:
  bool fullDue_ = true;
  int paintedWidth_ = 0;
  int paintedHeight_ = 0;
  bool paintedOnShow_ = false;
  bool hiddenBefore_ = false;
  bool erasedFromComposition_ = false;
  bool listRefreshDue_ = false;
};

}  // namespace corvelle
