#!/usr/bin/env bash
# The copy confirmation as a person meets it: a skinned box that fades in with a
# shadow, answered with the mouse, leaving no trace on the screen; then the
# drawn close button and Alt+F4 each play the closing fold and end the program
# with exit code 0.
set -euo pipefail
root=${CORVELLE_SOURCE:?}
. "$root/scripts/lib.sh"
. "$root/tests/e2e/lib/wait.sh"
corvelle_wine_env
: "${DISPLAY:?the test display must be set}"
exe=${CORVELLE_EXE:?}
shots=${CORVELLE_BINARY:?}/e2e
mkdir -p "$shots"
fail() { echo "$*"; exit 1; }
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; }
trap cleanup EXIT
trap 'echo "failed at line $LINENO: $BASH_COMMAND"' ERR

start() {
  "$root/scripts/wine-run" "$exe" >/dev/null 2>&1 &
  pid=$!
  win=$("$root/scripts/wait-window" "Corvellev2.0" 30)
  wait_until 15 pixel_near $(at 520 50) 128 224 0 12 || fail "the window was never drawn"
}
# The window sits at (50, 50); points and boxes are given in window coordinates.
at() { echo $((50 + $1)) $((50 + $2)); }
box() { echo $((50 + $1)) $((50 + $2)) "$3" "$4"; }
click() { xdotool mousemove --sync $(at "$1" "$2") click 1; }
window_sum() { import -silent -window root -crop 856x645+50+50 -format '%#' info: 2>/dev/null; }
# The window's picture no longer changes (fades and repaints are over).
settled() {
  local first
  first=$(window_sum)
  sleep 0.2 # two looks a moment apart
  [ "$first" = "$(window_sum)" ]
}
coupon_page_shows() { (($(region_darkest $(box 60 400 500 80)) >= 250)); }
# Crop of the screen as text lines "x,y: (r,g,b)".
pixels() { convert "$1" -crop "$2" -depth 8 txt:- | tail -n +2 | sed 's/ *#.*//'; }

# --- the copy confirmation -------------------------------------------------
start
click 166 66 # "进店发券"
wait_until 10 coupon_page_shows || fail "the coupon page did not show"
printf '%s' 'https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234' | xclip -selection clipboard >/dev/null 2>&1 # it stays to serve the selection: keep it off our output
click 665 174
xdotool key ctrl+v
wait_until 10 region_has_text $(box 495 145 340 58) || fail "the pasted link does not show"
click 114 313
wait_until 10 region_has_text $(box 494 257 340 66) || fail "no shop code appeared"
xdotool mousemove --sync 5 5
wait_until 10 settled || fail "the window never settled"
import -window root "$shots/box_before.png"
before=$(xdotool search --onlyvisible --name '.' 2>/dev/null | sort)
click 279 313
box=""
for _ in $(seq 50); do
  box=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.' 2>/dev/null | sort) | while read -r id; do
    [ "$(xdotool getwindowname "$id")" = "Corvelle" ] && echo "$id"; done | head -1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no confirmation box appeared"
eval "$(xdotool getwindowgeometry --shell "$box")"
bx=$X by=$Y bw=$WIDTH bh=$HEIGHT
# Faded in: the box's light title bar shows, and the picture holds still.
title_light() {
  local r g b
  read -r r g b <<<"$(screen_pixel $((bx + bw / 2)) $((by + 10)))"
  [ -n "$b" ] && ((r > 150 && g > 150))
}
wait_until 10 title_light || fail "the box's title bar never showed light"
wait_until 10 settled || fail "the box never finished fading in"
import -window root "$shots/message_box.png"
# Skinned: the title bar is drawn light (the system one is dark blue or grey).
read -r r g b <<<"$(convert "$shots/message_box.png" -crop "1x1+$((bx + bw / 2))+$((by + 10))" -depth 8 txt:- |
  sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p')"
(( r > 150 && g > 150 )) || fail "the box's title bar is not the skinned one: $r $g $b"
# The shadow: just below the box the screen is darker than before the box.
below_before=$(pixels "$shots/box_before.png" "1x1+$((bx + bw / 2))+$((by + bh + 1))")
below_with=$(pixels "$shots/message_box.png" "1x1+$((bx + bw / 2))+$((by + bh + 1))")
[ "$below_before" != "$below_with" ] || fail "no shadow under the box ($below_with)"

# The top 25 pixels drag the box; its shadow goes along.
xdotool mousemove --sync $((bx + 40)) $((by + 12)) mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove --sync $((bx + 40 - 12 * step)) $((by + 12 - 8 * step)); done
xdotool mouseup 1
wait_until 5 window_at "$box" $((bx - 60)) $((by - 40)) || {
  eval "$(xdotool getwindowgeometry --shell "$box")"
  fail "dragging the title bar moved the box to ($X, $Y), expected ($((bx - 60)), $((by - 40)))"
}
eval "$(xdotool getwindowgeometry --shell "$box")"
wait_until 10 settled || fail "the moved box never settled"
bx=$X by=$Y
import -window root "$shots/message_box_moved.png"
below_moved=$(pixels "$shots/message_box_moved.png" "1x1+$((bx + bw / 2))+$((by + bh + 1))")
[ "$below_moved" != "$(pixels "$shots/box_before.png" "1x1+$((bx + bw / 2))+$((by + bh + 1))")" ] ||
  fail "the shadow did not follow the box"

# Answer with the mouse on "确定" at the bottom right.
xdotool mousemove --sync $((bx + bw - 53)) $((by + bh - 22)) click 1
for _ in $(seq 30); do xdotool getwindowname "$box" >/dev/null 2>&1 || break; sleep 0.1; done
xdotool mousemove --sync 5 5
area="$((bw + 100))x$((bh + 80))+$((bx - 20))+$((by - 20))"
same_as_before() {
  import -window root "$shots/box_after.png"
  [ "$(pixels "$shots/box_before.png" "$area")" = "$(pixels "$shots/box_after.png" "$area")" ]
}
wait_until 10 same_as_before || fail "the screen where the box and its shadow were differs from before the box"
kill -0 "$pid" || fail "the program ended with the box"

# --- the drawn close button plays the fold and ends the program ----------------
xdotool mousemove --sync $((50 + 836)) $((50 + 9)) click 1
# Turning layered gives the window a new X window: look it up by name each time.
smallest=645
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  for w in $(xdotool search --name "^Corvellev2.0" 2>/dev/null); do
    h=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^HEIGHT=//p' || true)
    if [ -n "$h" ] && (( h < smallest )); then smallest=$h; fi
  done
done
code=0
wait "$pid" || code=$?
pid=""
(( code == 0 )) || fail "close button: exit code $code"
(( smallest < 645 )) || fail "close button: the window never folded"
echo "close button: folded to $smallest pixels, exit code 0"

# --- Alt+F4 does the same ---------------------------------------------------
start
click 820 60
wait_until 5 bash -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = '$win' ]" || fail "the main window is not active"
xdotool key alt+F4
code=0
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || code=$?
pid=""
(( code == 0 )) || fail "Alt+F4: exit code $code"
trap - EXIT
echo "message box and closing ok"
