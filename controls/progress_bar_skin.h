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

// One skinned progress bar in its record's `progressBars` list.
struct ProgressEntry : ControlEntry {
  bool vertical = false;
  bool square = false;    // square corners instead of rounded ones
  bool animated = false;  // the glow slides along a horizontal bar
  int glowOffset = 0;     // x of the glow picture
  int glowReset = 0;      // the glow restarts at -glowReset after passing the bar
  Colour barColour = 0;
  Colour frameColour = 0;
  int glowKind = kProgressGlowWhite;
  // The glow's timer while it runs, 0 otherwise.
  UINT_PTR glowTimer = 0;
  // What the last picture on the screen was drawn from.
  bool painted = false;
  ProgressLook paintedLook;
};

// Filled size along a bar of `size` pixels: (position - low) * size / (high
// - low), truncated, within 0..size; 0 for an empty or reversed range.
int ProgressFilledSize(int position, int low, int high, int size);

// The timer identifier of a bar's glow; kept clear of the identifiers the
// system control uses for its own timers.
inline constexpr UINT_PTR kProgressGlowTimer = 0x7C51;

// Skins every "msctls_progress32" window that is a direct child of `parent`
// into `record`'s `progressBars` list.
void SkinProgressBars(SkinRecord& record, HWND parent);

LRESULT CALLBACK ProgressWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Draws the bar afresh into `hdc`, a DC of the whole bar window, and into its
// record's composition image; without a DC the bar repaints itself now.
void PaintProgressBar(ProgressEntry& entry, HDC hdc = nullptr);
// Has the bar repaint itself now (through its own paint).
void RepaintProgressBar(HWND bar);

// The entry of a skinned progress bar, null when the window is not one.
ProgressEntry* FindProgressEntry(HWND bar);

}  // namespace corvelle
