#!/usr/bin/env bash
# What a seller meets on the navigation bar, the "使用说明" button and the
# title bar's buttons, with the real mouse (and the keyboard for the exit
# question's 否): the selected item is always the page shown, from the start
# and after the exit question is declined, so "退出系统" asks every time;
# "使用说明" without its file beside the program shows the help page; a press
# that began elsewhere and is released over a caption button does nothing,
# and a caption button held and dragged off and back looks and acts as the
# system's own. Writes screenshots of what it checks.
set -euo pipefail
name=seller_navigation
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/program.sh"
pictures=${CORVELLE_BINARY:?}/e2e
mkdir -p "$pictures"
shot() { import -window root -crop 856x645+50+50 +repage "$pictures/seller_navigation-$1.png" 2>/dev/null; }
crop_sum() { import -silent -window root -crop "${3}x${4}+$1+$2" -format '%#' info: 2>/dev/null; }
windows_now() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort; }
away() { xdotool mousemove --sync $(at 500 700); }

# The navigation bar's items, 85 x 85 from (34, 24), 90 apart.
item_x() { echo $((34 + 90 * ($1 - 1) + 42)); }
click_item() { click "$(item_x "$1")" 66; }
# Left of an item's icon only its decoration differs from the backdrop: the
# selected item's sheen makes that spot much brighter than the others'.
spot_level() {
  local r g b
  read -r r g b <<<"$(screen_pixel $(at $((34 + 90 * ($1 - 1) + 5)) 54))"
  echo $((r + g + b))
}
selected_is() {
  local item level
  local -a levels
  for item in 1 2 3 4; do levels[item]=$(spot_level "$item"); done
  for item in 1 2 3 4; do
    [ "$item" = "$1" ] && continue
    ((levels[$1] > levels[item] + 60)) || return 1
  done
}

. "$root/tests/e2e/lib/pages.sh"
shows() { page_is "$1" && selected_is "$2"; }

# Clicks "退出系统", waits for the question and answers 否 with its key.
ask_and_decline() {
  local before question
  before=$(windows_now)
  click_item 4
  question=$(wait_until 10 new_window "$before") || fail "退出系统 asked nothing ($1)"
  [ -n "${2:-}" ] && shot "$2"
  xdotool key n
  wait_until 10 window_gone "$question" || fail "the question stayed after 否 ($1)"
}
still_running() { kill -0 "$pid" 2>/dev/null; }

# The first row of each run of rows with ink (grey level below 170) in a
# rectangle of the screen, one per line of text drawn there.
line_tops() {
  import -silent -window root -crop "${3}x${4}+$1+$2" -colorspace Gray -depth 8 txt:- 2>/dev/null |
    sed -n 's/^[0-9]*,\([0-9]*\): (\([0-9]*\).*/\1 \2/p' |
    awk -v h="$4" '$2 < 170 { ink[$1] = 1 } END { for (y = 0; y < h; y++) if (ink[y] && !ink[y - 1]) print y }'
}
# lines_spaced X Y W H GAP...: the rectangle shows one line more than there
# are gaps, and the gaps between their tops are these multiples of one line
# step (a blank line makes a gap of 2), each within 3 pixels; a step of these
# 12-pixel fonts is at least 10 pixels, so dropped blank lines do not pass.
lines_spaced() {
  local tops
  tops=$(line_tops "$1" "$2" "$3" "$4" | tr '\n' ' ')
  shift 4
  awk -v tops="$tops" -v gaps="$*" 'BEGIN {
    n = split(tops, t, " "); m = split(gaps, g, " ")
    if (n != m + 1) exit 1
    for (i = 1; i <= m; i++) sum += g[i]
    step = (t[n] - t[1]) / sum
    if (step < 10) exit 1
    for (i = 1; i <= m; i++) { d = t[i + 1] - t[i] - g[i] * step; if (d > 3 || d < -3) exit 1 }
  }'
}

main=$(program_window 30)
wait_until 15 pixel_near $(at 520 50) 128 224 0 12 || fail "the window was never drawn"
away
wait_until 10 shows welcome 1 || fail "after start the selected item is not 欢迎页 on the welcome page"
shot start

# Every line of the feature overview (标签45), blank lines included: its five
# lines of text three, then two blank-line steps apart; and the thin rule (标签48).
wait_until 5 lines_spaced $(box 521 165 311 152) 3 2 2 2 ||
  fail "the feature overview's lines are not all there, spaced by their blank lines: tops $(line_tops $(box 521 165 311 152) | tr '\n' ' ')"
(($(region_darkest $(box 41 525 736 4)) < 200)) || fail "the rule under 使用说明 is not drawn"

# A first click on "退出系统" asks; declined, the selection is back on 欢迎页
# and the next click asks again.
ask_and_decline "first click" question
away
wait_until 10 shows welcome 1 || fail "after 否 the selection is not back on 欢迎页"
ask_and_decline "second click"
away
wait_until 10 shows welcome 1 || fail "after the second 否 the selection is not on 欢迎页"
click_item 2
away
wait_until 10 shows coupon 2 || fail "进店发券 did not show the coupon page selected"
# Every line of the operating steps (标签38), blank lines included, step 3 too.
wait_until 5 lines_spaced $(box 74 181 271 108) 2 2 2 ||
  fail "the operating steps' lines are not all there, spaced by their blank lines: tops $(line_tops $(box 74 181 271 108) | tr '\n' ' ')"
shot coupon
ask_and_decline "from the coupon page"
away
wait_until 10 shows coupon 2 || fail "after 否 the coupon page's item is not selected"
still_running || fail "the program ended on 否"

# "使用说明" without the help file beside the program: the help page.
[ ! -e "$(dirname "$exe")/使用说明.txt" ] || fail "a help file lies beside the program under test"
click_item 1
away
wait_until 10 shows welcome 1 || fail "欢迎页 did not come back"
click 680 493
away
wait_until 10 shows help 3 || fail "使用说明 without its file did not show the help page with its item selected"
shot help
click_item 1
away
wait_until 10 shows welcome 1 || fail "欢迎页 did not come back after the help page"

# Caption buttons: menu, minimise, maximise and close from x = 737, 27 apart,
# the close button 40 wide. A press that began on a navigation item or the
# logo and is released over one of them does nothing.
close_x=838 max_x=804 min_x=777 button_y=10
main_visible() { xdotool search --onlyvisible --name "^Corvellev2.0" 2>/dev/null | grep -qx "$main"; }
geometry() { xdotool getwindowgeometry "$main" 2>/dev/null | tr -d '\n'; }
placed=$(geometry)
for start in "$(item_x 2) 66" "600 40" "$(item_x 3) 66"; do
  for target in $close_x $max_x $min_x; do
    read -r sx sy <<<"$start"
    xdotool mousemove --sync $(at "$sx" "$sy") mousedown 1
    xdotool mousemove --sync $(at $((target - 6)) $((button_y + 4)))
    xdotool mousemove --sync $(at "$target" "$button_y") mouseup 1
    sleep 1 # nothing may happen: give it the time it would take
    still_running || fail "a press from ($start) released over the caption button at $target ended the program"
    # A single look can miss a window the server is busy with: it must stay hidden to count.
    wait_until 3 main_visible ||
      fail "a press from ($start) released over the caption button at $target hid the window"
    [ "$(geometry)" = "$placed" ] || fail "a press from ($start) released at $target moved or sized the window: $(geometry)"
  done
done
away
wait_until 10 shows welcome 1 || fail "the drags over the caption buttons changed the page or the selection"

# The close button held: pressed while over it, plain when dragged off and
# pressed again when back; released off it, nothing happens.
close_look() { crop_sum $(box 819 2 38 16); }
close_look_is() { [ "$(close_look)" = "$1" ]; }
close_look_is_not() { [ "$(close_look)" != "$1" ]; }
close_look_settled() { local first; first=$(close_look); sleep 0.4; close_look_is "$first"; }
wait_until 5 close_look_settled
resting=$(close_look)
xdotool mousemove --sync $(at $close_x $button_y) mousedown 1
wait_until 5 close_look_is_not "$resting" ||
  fail "the held close button shows no pressed look"
shot close-held
pressed=$(close_look)
xdotool mousemove --sync $(at 700 300)
wait_until 5 close_look_is "$resting" ||
  fail "the close button dragged off still looks pressed"
shot close-dragged-off
xdotool mousemove --sync $(at $((close_x + 4)) $button_y)
wait_until 5 close_look_is "$pressed" ||
  fail "the close button is not pressed again when the mouse comes back"
xdotool mousemove --sync $(at 700 300) mouseup 1
sleep 1 # nothing may happen: give it the time it would take
still_running || fail "the close button released off it ended the program"
wait_until 5 close_look_is "$resting" ||
  fail "the close button released off it does not look as before"

# Pressed and released over it, it closes the program, exit code 0.
xdotool mousemove --sync $(at $close_x $button_y) mousedown 1
xdotool mousemove --sync $(at $((close_x + 3)) $((button_y + 2))) mouseup 1
program_ended 15
[ "$exit_code" -eq 0 ] || fail "the program ended with exit code $exit_code"
echo "seller navigation ok"
