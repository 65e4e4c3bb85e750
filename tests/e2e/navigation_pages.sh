#!/usr/bin/env bash
# The pages as a user reaches them, with the mouse: the navigation bar's four
# items, their hover highlight, a push button's hover highlight, and the exit
# question answered No (everything stays, no remnant of the box) and then Yes
# (the program ends with exit code 0), asked again after 否; Ctrl+3 and Ctrl+2
# as keyboard users' clicks; the help page's last illustration whole under the
# empty label that lies over it. Writes a screenshot per page.
set -euo pipefail
name=navigation_pages
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/program.sh"
# The navigation bar's items, 85 x 85 from (34, 24), 90 apart.
item_x() { echo $((34 + 90 * ($1 - 1) + 42)); }
click_item() { click "$(item_x "$1")" 66; }
shot_of() { import -window root -crop 856x645+50+50 +repage "$1" 2>/dev/null; }
crop_sum() { import -silent -window root -crop "${3}x${4}+$1+$2" -format '%#' info: 2>/dev/null; }

. "$root/tests/e2e/lib/pages.sh"

windows_now() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort; }
# Clicks the button of the open question whose text starts with $1.
answer() {
  local line x y
  line=$(dialog_texts | grep -P "\t\[button\]\t$1" | head -1)
  [ -n "$line" ] || return 1
  read -r x y <<<"$(cut -f4 <<<"$line")"
  xdotool mousemove --sync "$x" "$y" click 1
}

main=$(program_window 30) || fail "the main window did not appear"
# Keys go to the active window: the main window again once a box has gone.
main_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }
wait_until 15 pixel_near $(at 520 50) 128 224 0 12 || fail "the window was never drawn"
wait_until 10 page_is welcome || fail "the welcome page is not the first page"

# Hovering an item that is not selected fades its highlight in.
xdotool mousemove --sync $(at 500 300)
plain=$(crop_sum $(box 124 24 85 85))
xdotool mousemove --sync $(at "$(item_x 2)" 60)
wait_until 5 bash -c "[ \"\$(import -silent -window root -crop 85x85+174+74 -format '%#' info: 2>/dev/null)\" != '$plain' ]" ||
  fail "hovering 进店发券 shows no highlight"

for step in "1 welcome" "2 coupon" "3 help" "1 welcome" "1 welcome"; do
  read -r item page <<<"$step"
  click_item "$item"
  wait_until 10 page_is "$page" || fail "item $item did not show the $page page"
  shot_of "$shots/navigation_pages-$page.png"
  # The last illustration of the help page lies under an empty label: the
  # label leaves it whole (here its dark right edge, across the label's rows).
  if [ "$page" = help ]; then
    wait_until 5 region_has_text $(box 415 448 15 24) || fail "the empty label cuts through the help page's last illustration"
  fi
done

# A push button's hover highlight: "使用说明" on the welcome page.
xdotool mousemove --sync $(at 500 300)
wait_until 5 bash -c "[ \"\$(import -silent -window root -crop 96x32+683+527 -format '%#' info: 2>/dev/null)\" = \"\$(sleep 0.3; import -silent -window root -crop 96x32+683+527 -format '%#' info: 2>/dev/null)\" ]"
resting=$(crop_sum $(box 633 477 96 32))
xdotool mousemove --sync $(at 680 490)
wait_until 5 bash -c "[ \"\$(import -silent -window root -crop 96x32+683+527 -format '%#' info: 2>/dev/null)\" != '$resting' ]" ||
  fail "hovering 使用说明 shows no highlight"

# The exit question, answered No: nothing changes, and no shadow or box
# remnant stays on the page area where the box stood.
xdotool mousemove --sync $(at 500 700)
page_area=$(crop_sum $(box 0 120 856 500))
before=$(windows_now)
click_item 4
question=$(wait_until 10 new_window "$before") || fail "退出系统 did not ask"
said=$(dialog_texts)
grep -q "是否退出程序？" <<<"$said" || fail "the question says: $said"
shot_of "$shots/navigation_pages-question.png"
answer "否" || fail "no 否 button in: $said"
wait_until 10 window_gone "$question" || fail "the question stayed after 否"
xdotool mousemove --sync $(at 500 700)
wait_until 5 bash -c "[ \"\$(import -silent -window root -crop 856x500+50+170 -format '%#' info: 2>/dev/null)\" = '$page_area' ]" ||
  fail "the page area differs from before the question (box or shadow remnants)"
kill -0 "$pid" 2>/dev/null || fail "the program ended on 否"
wait_until 10 page_is welcome || fail "the page changed after 否"

# After 否 the selection is back on the page shown: the exit item asks again.
before=$(windows_now)
click_item 4
question=$(wait_until 10 new_window "$before") || fail "the exit item did not ask again after 否"
answer "否" || fail "no 否 button the second time"
wait_until 10 window_gone "$question" || fail "the question stayed after the second 否"
wait_until 10 main_active || fail "the main window did not become active again after 否"

# Keyboard users: Ctrl+3 and Ctrl+2 act as clicks on items 3 and 2.
xdotool key ctrl+3
wait_until 10 page_is help || fail "Ctrl+3 did not show the help page"
xdotool key ctrl+2
wait_until 10 page_is coupon || fail "Ctrl+2 did not show the coupon page"

# Yes ends the program with exit code 0.
before=$(windows_now)
click_item 4
question=$(wait_until 10 new_window "$before") || fail "退出系统 did not ask the second time"
answer "是" || fail "no 是 button"
program_ended 10
[ "$exit_code" -eq 0 ] || fail "the program ended with exit code $exit_code"
echo "navigation pages ok"
