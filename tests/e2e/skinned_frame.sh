#!/usr/bin/env bash
# The skinned main window as a person sees it: body colour in the title and
# status bars, the close button's red highlight on hover, and moving the window
# by dragging its title bar.
set -euo pipefail
name=skinned_frame
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/program.sh"
win=$(program_window 30) || fail "the main window did not appear"

body_at() { pixel_near $(at "$1" "$2") 128 224 0 12; }
status_at() { pixel_near $(at "$1" "$2") 140 226 30 40; }

# Body colour 0x00E080 (red 128, green 224, blue 0) over the title bar; the
# status bar shows it under its light gloss.
wait_until 15 body_at 520 50 || fail "the title bar never showed the body colour: $(screen_pixel $(at 520 50))"
body_at 800 60 || fail "at (800, 60) expected the body colour, got $(screen_pixel $(at 800 60))"
for point in "300 628" "820 628"; do
  status_at $point || fail "at ($point) expected the status bar's green, got $(screen_pixel $(at $point))"
done
import -window root "$shots/frame.png" 2>/dev/null || true

# Hovering the close button fades in its red highlight; it is not red before.
before=$(screen_pixel $(at 824 4))
read -r r g b <<<"$before"
((r <= g + 40 || r <= b + 40)) || fail "close button red before any hover: $before"
xdotool mousemove --sync $(at 836 9)
wait_until 5 pixel_red $(at 824 4) || fail "close button not red on hover: before $before, after $(screen_pixel $(at 824 4))"
import -window root "$shots/hover.png" 2>/dev/null || true

# Dragging the title bar moves the window by the same distance.
xdotool mousemove --sync $(at 520 50) mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove --sync $((50 + 520 + 20 * step)) $((50 + 50 + 16 * step)); done
xdotool mouseup 1
if ! wait_until 5 window_at "$win" 150 130; then
  eval "$(xdotool getwindowgeometry --shell "$win")"
  fail "after the drag the window is at ($X, $Y), expected (150, 130)"
fi
import -window root "$shots/moved.png" 2>/dev/null || true
echo "skinned frame ok"
