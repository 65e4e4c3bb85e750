#!/usr/bin/env bash
# The skinned main window as a person sees it: body colour in the title and
# status bars, the close button's red highlight on hover, and moving the window
# by dragging its title bar.
set -euo pipefail
root=${CORVELLE_SOURCE:?}
. "$root/scripts/lib.sh"
corvelle_wine_env
: "${DISPLAY:?the test display must be set}"
shots=${CORVELLE_BINARY:?}/e2e
mkdir -p "$shots"

"$root/scripts/wine-run" "${CORVELLE_EXE:?}" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=$("$root/scripts/wait-window" "Corvellev2.0" 30)
sleep 1

shot() { import -window root "$shots/$1.png" 2>/dev/null; }
# pixel SHOT X Y -> "R G B" at window coordinates (the window starts at 50,50)
pixel() {
  convert "$shots/$1.png" -crop "1x1+$(( 50 + $2 ))+$(( 50 + $3 ))" -depth 8 txt:- |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
near() {  # near "R G B" R G B TOLERANCE
  read -r r g b <<<"$1"
  (( ${r} - $2 <= $5 && $2 - ${r} <= $5 && ${g} - $3 <= $5 && $3 - ${g} <= $5 && ${b} - $4 <= $5 && $4 - ${b} <= $5 ))
}
fail() { echo "$*"; exit 1; }

shot frame
# Body colour 0x00E080 (red 128, green 224, blue 0) over the title bar; the
# status bar shows it under its light gloss.
for point in "520 50" "800 60"; do
  p=$(pixel frame $point)
  near "$p" 128 224 0 12 || fail "at ($point) expected the body colour, got $p"
done
for point in "300 628" "820 628"; do
  p=$(pixel frame $point)
  near "$p" 140 226 30 40 || fail "at ($point) expected the status bar's green, got $p"
done

# Hovering the close button fades in its red highlight.
before=$(pixel frame 824 4)
xdotool mousemove --sync $((50 + 836)) $((50 + 9))
sleep 0.6
shot hover
after=$(pixel hover 824 4)
read -r r g _ <<<"$after"
(( r > g + 40 )) || fail "close button not red on hover: before $before, after $after"

# Dragging the title bar moves the window by the same distance.
xdotool mousemove --sync $((50 + 520)) $((50 + 50)) mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove --sync $((50 + 520 + 20 * step)) $((50 + 50 + 16 * step)); sleep 0.05; done
xdotool mouseup 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"
(( X == 150 && Y == 130 )) || fail "after the drag the window is at ($X, $Y), expected (150, 130)"
shot moved
echo "skinned frame ok"
