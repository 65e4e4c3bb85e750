#!/usr/bin/env bash
# The pages with the keyboard alone: Tab and Shift+Tab go through the controls
# of the page shown and out of every box, the focused push button shows its
# focus ring and Space or Enter presses it; the shop code is made and copied
# without the mouse, and Ctrl+1…4, Ctrl+V and the marketing-code check behave
# as before. Writes screenshots of what it checks.
set -euo pipefail
name=seller_keyboard
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/program.sh"
pictures=${CORVELLE_BINARY:?}/e2e
mkdir -p "$pictures"
shot() { import -window root -crop 856x645+50+50 +repage "$pictures/seller_keyboard-$1.png" 2>/dev/null; }
windows_now() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort; }
key() { xdotool key --delay 60 "$@"; }

# Push buttons in window coordinates (left, top, width, height).
declare -A buttons=(
  [使用说明]="633 477 96 32"
  [登陆]="56 138 304 32"
  [生成]="64 298 100 30"
  [复制]="229 298 100 30"
)
# The focus ring tints the rim of a button with the theme colour: green stands
# well above red on its left edge, which the plain outline never does.
ring_on() {
  local left top width height r g b y
  read -r left top width height <<<"${buttons[$1]}"
  for y in $((top + height / 2 - 4)) $((top + height / 2 + 4)); do
    read -r r g b <<<"$(screen_pixel $(at $((left + 1)) "$y"))"
    [ -n "$b" ] && ((g > r + 50)) || return 1
  done
}
ring_off() { ! ring_on "$1"; }
# Only this button shows the ring.
ring_only_on() {
  local other
  for other in "${!buttons[@]}"; do
    if [ "$other" = "$1" ]; then ring_on "$other" || return 1; else ring_off "$other" || return 1; fi
  done
}

. "$root/tests/e2e/lib/pages.sh"
# Selected text in a box: the selection's highlight, blue well above red.
blue_pixels() {
  import -silent -window root -crop "${3}x${4}+$1+$2" -depth 8 txt:- 2>/dev/null |
    awk -F'[(),]' 'NR > 1 && $5 > $3 + 80 { n++ } END { print n + 0 }'
}
selected_in() { (($(blue_pixels "$@") > 40)); }
# Text in the shop-code box, 编辑框3 at (489, 253), 350 x 75.
shop_code_shown() { region_has_text $(box 494 258 330 60); }

main=$(program_window 30)
# Keys go to the active window: the main window again once a box has gone.
main_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }
wait_until 15 pixel_near $(at 520 50) 128 224 0 12 || fail "the window was never drawn"
wait_until 10 main_active || fail "the main window is not the active window"
xdotool mousemove --sync $(at 500 700)
wait_until 10 welcome_shows || fail "the welcome page is not the first page"
ring_off 使用说明 || fail "使用说明 shows a focus ring before any key"

# The welcome page: Tab reaches "使用说明", again and again (its only control).
key Tab
wait_until 5 ring_on 使用说明 || fail "Tab did not put the focus ring on 使用说明"
shot welcome-tab
key Tab
sleep 0.5 # the ring must stay: give a repaint the time it would take
ring_on 使用说明 || fail "a second Tab took the focus off the page's only button"
# Space presses it: without its file beside the program it shows the help page.
key space
wait_until 10 help_shows || fail "Space on 使用说明 did not show the help page"

# The help page: Tab goes into the address box with its text selected, and
# Tab in the box goes on (to the box itself, the page's only control) rather
# than typing a tab.
key Tab
wait_until 5 selected_in $(box 137 157 488 24) || fail "Tab did not select the address box's text"
shot help-tab
key Tab Tab
wait_until 5 selected_in $(box 137 157 488 24) || fail "Tab in the address box did not keep to the page's controls"

# Ctrl+2: the coupon page, as before; the focus left with the help page.
key ctrl+2
wait_until 10 coupon_shows || fail "Ctrl+2 did not show the coupon page"
key Tab
wait_until 5 ring_only_on 登陆 || fail "Tab on the coupon page did not start at the login button"
key Tab
wait_until 5 ring_only_on 生成 || fail "the second Tab did not reach 生成店铺代码"
key Tab
wait_until 5 ring_only_on 复制 || fail "the third Tab did not reach 复制店铺代码"
key Tab
wait_until 5 ring_off 复制 || fail "the fourth Tab stayed on 复制店铺代码"
# In the marketing-code box: paste a coupon link with Ctrl+V; the check keeps it.
link='https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234&activityId=9f3c2a'
serve_clipboard "$link"
key ctrl+v
wait_until 5 region_has_text $(box 494 146 330 20) || fail "Ctrl+V put nothing into the marketing-code box"
sleep 0.5 # five periods of the marketing-code check
region_has_text $(box 494 146 330 20) || fail "the marketing-code check wiped the pasted link"
# Tab leaves the multi-line box; Shift+Tab comes back to 生成店铺代码 and Enter presses it.
key shift+Tab shift+Tab
wait_until 5 ring_only_on 生成 || fail "Shift+Tab did not go back to 生成店铺代码"
shop_code_shown && fail "the shop-code box shows text before 生成店铺代码"
key Return
wait_until 10 shop_code_shown || fail "Enter on 生成店铺代码 made no shop code"
shot coupon-enter
# Tab on to 复制店铺代码; Space copies and the confirmation comes; Enter closes it.
key Tab
wait_until 5 ring_only_on 复制 || fail "Tab did not reach 复制店铺代码"
serve_clipboard other
before=$(windows_now)
key space
box_window=$(wait_until 10 new_window "$before") || fail "Space on 复制店铺代码 showed no confirmation"
shot coupon-copied
copied() { xclip -selection clipboard -o 2>/dev/null | grep -q 'json=true'; }
wait_until 5 copied || fail "the clipboard holds no shop code after 复制店铺代码"
key Return
wait_until 10 window_gone "$box_window" || fail "Enter did not close the confirmation"
wait_until 10 main_active || fail "the main window did not become active again after the confirmation"

# Ctrl+1 and Ctrl+4 act as before; the exit question is answered 是 with its key.
key ctrl+1
wait_until 10 welcome_shows || fail "Ctrl+1 did not show the welcome page"
before=$(windows_now)
key ctrl+4
question=$(wait_until 10 new_window "$before") || fail "Ctrl+4 did not ask the exit question"
key y
program_ended 15
[ "$exit_code" -eq 0 ] || fail "the program ended with exit code $exit_code"
echo "seller keyboard ok"
