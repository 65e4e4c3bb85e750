#!/usr/bin/env bash
# Every size change leaves a whole frame on the screen, as a person sees it:
# 最大化 fills the work area with the frame (body colour up to the new right
# edge, the close button there and red under the mouse), 还原 gives back the
# very first picture, and dragging the right edge leaves a clean title band.
set -euo pipefail
root=${CORVELLE_SOURCE:?}
. "$root/scripts/lib.sh"
. "$root/tests/e2e/lib/frame_wait.sh"
corvelle_wine_env
: "${DISPLAY:?the test display must be set}"
shots=${CORVELLE_BINARY:?}/e2e/frame_resize
mkdir -p "$shots"
# The system interpreter: it has the imaging module the setup installs.
compare=("$(command -v /usr/bin/python3 || command -v python3)" "$root/tests/e2e/lib/frame_compare.py")

# The mouse away from where the window appears: the first picture has no hover.
xdotool mousemove --sync 5 5
"$root/scripts/wine-run" "${CORVELLE_EXE:?}" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT INT TERM
win=$("$root/scripts/wait-window" "Corvellev2.0" 30)
fail() { echo "$*"; exit 1; }

# The main window: 856 x 645 at (50, 50); menu, minimise, maximise and close
# buttons at the right end of the title bar.
W=856 H=645 X=50 Y=50
# Maximised it covers the work area: the whole display, which has no panels.
read -r SW SH < <(xdotool getdisplaygeometry)
max_x() { echo $(($1 - 52)); }   # centre of the maximise / restore button
close_x() { echo $(($1 - 18)); } # centre of the close button
red_x() { echo $(($1 - 32)); }   # a pixel of the close button's red highlight

geometry() { eval "$(xdotool getwindowgeometry --shell "$win")"; echo "$X $Y $WIDTH $HEIGHT"; }
has_geometry() { [ "$(geometry)" = "$*" ]; }
shot() { frame_shot "$shots/$1.png"; }
shows_frame() { shot "$1" && "${compare[@]}" frame "$shots/$1.png" "$shots/first.png" "${@:2}" >"$shots/$1.txt"; }
shows_first() { shot "$1" && "${compare[@]}" same "$shots/$1.png" "$shots/first.png" $X $Y >"$shots/$1.txt"; }
shows_red() { shot "$1" && "${compare[@]}" red "$shots/$1.png" "$2" "$3" >"$shots/$1.txt"; }
body_shown() {
  shot start && [ "$(convert "$shots/start.png" -crop "1x1+$((X + 520))+$((Y + 50))" -depth 8 txt:- |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p')" = "128 224 0" ]
}

frame_wait 20 body_shown || fail "the window never showed its body colour"
# The first picture, once nothing changes any more.
frame_wait 10 bash -c "
  import -window root '$shots/a.png' 2>/dev/null; sleep 0.3; import -window root '$shots/b.png' 2>/dev/null
  ${compare[*]} crop '$shots/a.png' $X $Y $W $H '$shots/first.png'
  ${compare[*]} same '$shots/b.png' '$shots/first.png' $X $Y >/dev/null" || fail "the first picture never settled"

# 最大化: the whole work area is frame.
xdotool mousemove --sync $((X + $(max_x $W))) $((Y + 10)) click 1
frame_wait 10 has_geometry 0 0 $SW $SH || fail "not maximised: $(geometry)"
frame_wait 10 shows_frame maximised 0 0 $SW $SH maximised || fail "maximised frame: $(cat "$shots/maximised.txt")"

# The close button sits at the new right edge and turns red under the mouse.
# Resting there as a hand does: a second small move once the system has seen
# the mouse inside.
xdotool mousemove --sync "$(close_x $SW)" 10
sleep 0.1
xdotool mousemove --sync "$(($(close_x $SW) + 1))" 10
frame_wait 5 shows_red close_hover "$(red_x $SW)" 4 || fail "close button: $(cat "$shots/close_hover.txt")"
xdotool mousemove --sync $((SW / 2)) $((SH / 2))
frame_wait 5 shows_frame maximised_again 0 0 $SW $SH maximised || fail "after the hover: $(cat "$shots/maximised_again.txt")"

# 还原: back to the first picture, pixel for pixel.
xdotool mousemove --sync "$(max_x $SW)" 10 click 1
xdotool mousemove --sync 5 5
frame_wait 10 has_geometry $X $Y $W $H || fail "not restored: $(geometry)"
frame_wait 10 shows_first restored || fail "restored picture: $(cat "$shots/restored.txt")"

# Dragging the right edge outwards by 150 pixels, in steps.
xdotool mousemove --sync $((X + W - 1)) $((Y + 300)) mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync $((X + W - 1 + 25 * step)) $((Y + 300))
  sleep 0.05
done
xdotool mouseup 1
xdotool mousemove --sync 5 5
frame_wait 10 has_geometry $X $Y $((W + 150)) $H || fail "edge drag: $(geometry)"
frame_wait 10 shows_frame dragged $X $Y $((W + 150)) $H || fail "after the edge drag: $(cat "$shots/dragged.txt")"
echo "frame resize ok"
