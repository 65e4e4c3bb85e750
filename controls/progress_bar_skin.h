// Progress bars are drawn by the skin over the background behind them: a
// translucent white frame, a soft inner panel and the filled part in the
// theme colour with a light gradient. An optional highlight (one of three
// glow pictures) can slide along a horizontal bar on a timer of the bar's
// own; nothing in this program switches it on.
#pragma once

#include <windows.h>

#include "skin/skin_state.h"

namespace corvelle {

// Everything a progress-bar picture depends on besides the entry's fields.
struct ProgressLook {
  int width = 0;
  int height = 0;
  int position = 0;
  int low = 0;
  int high = 0;
};
bool operator==(const ProgressLook& a, const ProgressLook& b);
inline bool operator!=(const ProgressLook& a, const ProgressLook& b) { return !(a == b); }

// Which glow picture slides along the bar.
enum ProgressGlowKind : int { kProgressGlowWhite = 0, kProgressGlowCyan = 2 };  // any other: the soft glow

// Milliseconds between two glow steps, and how far one step moves the glow.
inline constexpr UINT kProgressGlowPeriod = 30;
inline constexpr int kProgressGlowStep = 5;

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one progress bar, in its record's `progressBars` list: how the
// bar looks, its sliding glow, and what the picture on the screen was drawn
// from. Messages reach it through the bar's procedure.
class ProgressBarSkin final : public ControlEntry {
 public:
  using Message = ControlMessage<ProgressBarSkin>;

  // A bar of the given orientation in the theme's `barColour`.
  ProgressBarSkin(bool vertical, Colour barColour) noexcept : vertical_(vertical), barColour_(barColour) {}

  bool Vertical() const noexcept { return vertical_; }
  bool Square() const noexcept { return square_; }
  Colour BarColour() const noexcept { return barColour_; }
  Colour FrameColour() const noexcept { return frameColour_; }

  // The glow: whether it slides along a horizontal bar (from the next show
  // on), which picture, and where it starts again after passing the bar.
  bool Animated() const noexcept { return animated_; }
  int GlowKind() const noexcept { return glowKind_; }
  void SetGlow(bool animated, int kind = kProgressGlowWhite, int reset = 0) noexcept;
  // x of the glow picture; the glow's timer while it runs, 0 otherwise.
  int GlowOffset() const noexcept { return glowOffset_; }
  void SetGlowOffset(int offset) noexcept { glowOffset_ = offset; }
  UINT_PTR GlowTimer() const noexcept { return glowTimer_; }

  LRESULT Handle(const Message& m);
  // The end of the bar's window (WM_NCDESTROY): the skin lets go of it, and
  // the bar gets its own procedure back.
  static LRESULT Close(const Message& m);
  // Draws the bar afresh into `hdc`, a DC of the whole bar window, and into
  // its record's composition image.
  void Paint(HDC hdc);

 private:
  LRESULT OnDestroy(const Message& m);
  LRESULT OnPaint(const Message& m);
  LRESULT OnShowWindow(const Message& m);
  LRESULT OnNcPaint(const Message& m);
  LRESULT OnTimer(const Message& m);
  LRESULT PassOnThenRepaint(const Message& m);
  void PaintWholeBar();
  void StopGlow() noexcept;

  bool vertical_ = false;
  bool square_ = false;  // square corners instead of rounded ones
  Colour barColour_ = 0;
  Colour frameColour_ = 0;
  bool animated_ = false;
  int glowKind_ = kProgressGlowWhite;
  int glowOffset_ = 0;
  int glowReset_ = 0;  // the glow restarts at -glowReset_ after passing the bar
  UINT_PTR glowTimer_ = 0;
  // What the last picture on the screen was drawn from.
  bool painted_ = false;
  ProgressLook paintedLook_;
};

// Filled size along a bar of `size` pixels: (position - low) * size / (high
// - low), truncated, within 0..size; 0 for an empty or reversed range.
int ProgressFilledSize(int position, int low, int high, int size);

// The timer identifier of a bar's glow; kept clear of the identifiers the
// system control uses for its own timers.
inline constexpr UINT_PTR kProgressGlowTimer = 0x7C51;

// Skins every "msctls_progress32" window that is a direct child of `parent`
// into `record`'s `progressBars` list.
void SkinProgressBars(SkinnedWindow& record, HWND parent);

LRESULT CALLBACK ProgressWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Draws the bar afresh into `hdc`, a DC of the whole bar window, and into its
// record's composition image; without a DC the bar repaints itself now.
void PaintProgressBar(ProgressBarSkin& skin, HDC hdc = nullptr);
// Has the bar repaint itself now (through its own paint).
void RepaintProgressBar(HWND bar);

// The skin of a skinned progress bar, null when the window is not one.
ProgressBarSkin* FindProgressBarSkin(HWND bar);

}  // namespace corvelle
