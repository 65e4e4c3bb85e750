#!/usr/bin/env bash
# A seller's road, as a person would take it: start Corvelle, paste a coupon link,
# make the shop code, copy it, see the confirmation, read the clipboard, close.
set -euo pipefail
name=shop_code_flow
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/program.sh"
marketing_box=$(box 495 145 340 58)  # inside 编辑框2
shop_code_box=$(box 494 257 340 66)  # inside 编辑框3
run_log=$(box 60 400 500 80)         # inside 编辑框6, on the coupon page only
page_shows_run_log() { (($(region_darkest $run_log) >= 250)); }

win=$(program_window 30) || fail "the main window did not appear"
wait_until 15 pixel_near $(at 520 50) 128 224 0 12 || fail "the window was never drawn"

# The coupon page: "进店发券", the second item of the navigation bar.
page_shows_run_log && fail "the run log shows before the coupon page is chosen"
click 166 66
wait_until 10 page_shows_run_log || fail "the coupon page did not show"

link='https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234&activityId=9f3c2a'
serve_clipboard "$link"
click 665 174 # the marketing-code box
xdotool key ctrl+v
wait_until 10 region_has_text $marketing_box || fail "the pasted link does not show"
sleep 0.5 # several 100 ms checks: a link survives them
region_has_text $marketing_box || fail "the marketing-code check wiped a valid link"
click 114 313 # "生成店铺代码"
wait_until 10 region_has_text $shop_code_box || fail "no shop code appeared"

before=$(xdotool search --onlyvisible --name '.' 2>/dev/null | sort)
click 279 313 # "复制店铺代码"
confirmation=$(wait_until 10 new_window "$before") || fail "no confirmation box appeared"
import -window root "$shots/shop_code_flow.png" 2>/dev/null || true
said=$(dialog_texts)
echo "confirmation: $said"
grep -qx "$(printf '.*\t复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！')" <<<"$said" ||
  fail "the new window is not the confirmation box"

expected="<div style=\"height:0;overflow:hidden;\"><img src=\"$link&json=true\" width=\"1\" height=\"1\" alt=\"\" style=\"border:0;\"/></div>"
copied=$(xclip -o -selection clipboard)
if [ "$copied" != "$expected" ]; then
  echo "clipboard holds: $copied"
  echo "expected:        $expected"
  exit 1
fi

# 确定, clicked where the box shows it.
read -r ok_x ok_y <<<"$(grep -P '\t\[button\]\t确定' <<<"$said" | head -1 | cut -f4)"
[ -n "${ok_y:-}" ] || fail "the confirmation box shows no 确定 button"
xdotool mousemove --sync "$ok_x" "$ok_y" click 1
wait_until 10 window_gone "$confirmation" || fail "the confirmation box did not close on 确定"
# Alt+F4 on the main window ends the program (a click gives it the keyboard,
# once the box has handed the window back).
click 820 60
wait_until 5 bash -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = '$win' ]" || fail "the main window is not active again"
xdotool key alt+F4
program_ended 10
[ "$exit_code" -eq 0 ] || fail "Alt+F4: the program ended with exit code $exit_code"
echo "shop code flow ok"
