#!/usr/bin/env bash
# Every size change leaves a whole frame on the screen, as a person sees it:
# 最大化 fills the work area with the frame (body colour up to the new right
# edge, the close button there and red under the mouse), 还原 gives back the
# very first picture, and dragging the right edge leaves a clean title band.
set -euo pipefail
name=frame_resize
program_start=later
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/program.sh"
frames=$shots/frame_resize
mkdir -p "$frames"
# The system interpreter: it has the imaging module the setup installs.
compare=("$(command -v /usr/bin/python3 || command -v python3)" "$root/tests/e2e/lib/frame_compare.py")

# The mouse away from where the window appears: the first picture has no hover.
xdotool mousemove --sync 5 5
start_program
win=$(program_window 30) || fail "the main window did not appear"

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
shot() { import -window root "$frames/$1.png" 2>/dev/null; }
shows_frame() { shot "$1" && "${compare[@]}" frame "$frames/$1.png" "$frames/first.png" "${@:2}" >"$frames/$1.txt"; }
shows_first() { shot "$1" && "${compare[@]}" same "$frames/$1.png" "$frames/first.png" $X $Y >"$frames/$1.txt"; }
shows_red() { shot "$1" && "${compare[@]}" red "$frames/$1.png" "$2" "$3" >"$frames/$1.txt"; }
body_shown() {
  shot start && [ "$(convert "$frames/start.png" -crop "1x1+$((X + 520))+$((Y + 50))" -depth 8 txt:- |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p')" = "128 224 0" ]
}

wait_until 20 body_shown || fail "the window never showed its body colour"
# The first picture, once nothing changes any more.
wait_until 10 bash -c "
  import -window root '$frames/a.png' 2>/dev/null; sleep 0.3; import -window root '$frames/b.png' 2>/dev/null
  ${compare[*]} crop '$frames/a.png' $X $Y $W $H '$frames/first.png'
  ${compare[*]} same '$frames/b.png' '$frames/first.png' $X $Y >/dev/null" || fail "the first picture never settled"

# 最大化: the whole work area is frame.
xdotool mousemove --sync $((X + $(max_x $W))) $((Y + 10)) click 1
wait_until 10 has_geometry 0 0 $SW $SH || fail "not maximised: $(geometry)"
wait_until 10 shows_frame maximised 0 0 $SW $SH maximised || fail "maximised frame: $(cat "$frames/maximised.txt")"

# The close button sits at the new right edge and turns red under the mouse.
# Resting there as a hand does: a second small move once the system has seen
# the mouse inside.
xdotool mousemove --sync "$(close_x $SW)" 10
sleep 0.1
xdotool mousemove --sync "$(($(close_x $SW) + 1))" 10
wait_until 5 shows_red close_hover "$(red_x $SW)" 4 || fail "close button: $(cat "$frames/close_hover.txt")"
xdotool mousemove --sync $((SW / 2)) $((SH / 2))
wait_until 5 shows_frame maximised_again 0 0 $SW $SH maximised || fail "after the hover: $(cat "$frames/maximised_again.txt")"

# 还原: back to the first picture, pixel for pixel.
xdotool mousemove --sync "$(max_x $SW)" 10 click 1
xdotool mousemove --sync 5 5
wait_until 10 has_geometry $X $Y $W $H || fail "not restored: $(geometry)"
wait_until 10 shows_first restored || fail "restored picture: $(cat "$frames/restored.txt")"

# Dragging the right edge outwards by 150 pixels, in steps.
xdotool mousemove --sync $((X + W - 1)) $((Y + 300)) mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync $((X + W - 1 + 25 * step)) $((Y + 300))
  sleep 0.05
done
xdotool mouseup 1
xdotool mousemove --sync 5 5
wait_until 10 has_geometry $X $Y $((W + 150)) $H || fail "edge drag: $(geometry)"
wait_until 10 shows_frame dragged $X $Y $((W + 150)) $H || fail "after the edge drag: $(cat "$frames/dragged.txt")"
echo "frame resize ok"
