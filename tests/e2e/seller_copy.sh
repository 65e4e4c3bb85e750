#!/usr/bin/env bash
# What a seller meets making and copying the shop code, with the real mouse,
# keyboard and clipboard: copying before there is a shop code, making one from
# an empty box, a link pasted with a note around it and a link inside another
# address (the snippet holds the coupon link alone), and a clipboard another
# program holds open. Every box is titled "Corvelle" and says what happened;
# its 确定 button is drawn whole.
set -euo pipefail
name=seller_copy
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/program.sh"
dialogs=${CORVELLE_DIALOG_TEXT:?}
holder=${CORVELLE_CLIPBOARD_HOLDER:?}
pictures=${CORVELLE_BINARY:?}/e2e
work=$(mktemp -d)
holder_pid=""
# Runs first in program.sh's cleanup, which then ends the program.
on_cleanup() {
  [ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null || true
  rm -rf "$work"
}

marketing_box=$(box 495 145 340 58) # inside 编辑框2
shop_code_box=$(box 494 257 340 66) # inside 编辑框3
run_log=$(box 60 400 500 80)        # inside 编辑框6, on the coupon page only
first_log_line=$(box 12 380 400 16) # the run log's first line
page_shows_run_log() { (($(region_darkest $run_log) >= 250)); }
link='https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234&activityId=9f3c2a'
snippet='<div style="height:0;overflow:hidden;"><img src="https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234&activityId=9f3c2a&json=true" width="1" height="1" alt="" style="border:0;"/></div>'
inner='https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234&activityId=77aa01'
inner_snippet='<div style="height:0;overflow:hidden;"><img src="https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234&activityId=77aa01&json=true" width="1" height="1" alt="" style="border:0;"/></div>'

put_clipboard() { serve_clipboard "$1"; }
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
said() { dialog_texts; }
# box_says TEXT: a box titled with the program's name says TEXT.
box_says() { said | grep -qxF "$(printf 'Corvelle\t%s' "$1")"; }
# answer_box: clicks the box's 确定 where it shows it, and waits for the box to go.
answer_box() {
  local x y
  read -r x y <<<"$(said | grep -P '^Corvelle\t\[button\]\t确定' | head -1 | cut -f4)"
  [ -n "${y:-}" ] || fail "the box shows no 确定 button: $(said)"
  xdotool mousemove --sync "$x" "$y" click 1
  wait_until 10 bash -c "! '$root/scripts/wine-run' '$dialogs' 2>/dev/null | grep -q '^Corvelle'" ||
    fail "the box did not close on 确定"
}
# box_button_whole: the top edge of the box's 确定 shows along its whole middle
# (the box's text, grown over the button's top rows, must not cover it).
box_button_whole() {
  local x y
  read -r x y <<<"$(said | grep -P '^Corvelle\t\[button\]\t确定' | head -1 | cut -f4)"
  [ -n "${y:-}" ] || return 1
  import -silent -window root -crop "40x8+$((x - 20))+$((y - 14))" -depth 8 txt:- 2>/dev/null |
    sed -nE 's/^([0-9]+),([0-9]+): \(([0-9]+),.*/\1 \3/p' |
    awk '{ if (!($1 in m) || $2 < m[$1]) m[$1] = $2 } END { n = 0; for (x in m) if (m[x] < 120) n++; exit n != 40 }'
}
# The balloon under the marketing-code box: a white band with text that
# reaches past the window's right edge, where the desktop shows otherwise.
balloon_shows() {
  local mean
  mean=$(import -silent -window root -crop "90x18+$((50 + 862))+$((50 + 224))" -colorspace Gray \
    -format '%[fx:int(255*mean)]' info: 2>/dev/null)
  [ -n "$mean" ] && ((mean > 200)) && region_has_text $((50 + 862)) $((50 + 224)) 90 18
}
copy() { click 279 313; } # "复制店铺代码"
make() { click 114 313; } # "生成店铺代码"
# paste_link TEXT: replaces what the marketing-code box holds with TEXT, by the keyboard.
paste_link() {
  put_clipboard "$1"
  wait_until 5 clipboard_is "$1" || fail "the clipboard did not take the text"
  click 665 174
  xdotool key ctrl+Home ctrl+shift+End ctrl+v
}

program_window 30 >/dev/null || fail "the main window did not appear"
wait_until 15 pixel_near $(at 520 50) 128 224 0 12 || fail "the window was never drawn"
click 166 66 # "进店发券"
wait_until 10 page_shows_run_log || fail "the coupon page did not show"

echo "copying before there is a shop code"
put_clipboard "stale clipboard text"
wait_until 5 clipboard_is "stale clipboard text" || fail "the clipboard did not take the text"
copy
wait_until 10 box_says "还没有店铺代码，请先粘贴优惠券链接并生成店铺代码。" ||
  fail "no box saying to make the shop code first: $(said)"
import -window root "$pictures/seller_copy-no-shop-code.png" 2>/dev/null || true
answer_box
clipboard_is "stale clipboard text" || fail "the clipboard changed: $(clipboard)"

echo "making from an empty box"
make
wait_until 5 balloon_shows || fail "no balloon at the marketing-code box"
import -window root "$pictures/seller_copy-no-link.png" 2>/dev/null || true
region_has_text $shop_code_box && fail "a shop code was made from an empty box"
region_has_text $first_log_line && fail "making nothing was logged"

echo "a link with blanks before and a note after"
paste_link "  $link 备注"
wait_until 10 region_has_text $marketing_box || fail "the pasted link does not show"
make
wait_until 10 region_has_text $shop_code_box || fail "no shop code appeared"
wait_until 10 region_has_text $first_log_line || fail "making the shop code was not logged"
copy
wait_until 10 box_says "复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！" || fail "no confirmation: $(said)"
import -window root "$pictures/seller_copy-copied.png" 2>/dev/null || true
wait_until 5 box_button_whole || fail "the box's 确定 is drawn over by the text above it"
answer_box
if ! clipboard_is "$snippet"; then
  echo "clipboard holds: $(clipboard)"
  echo "expected:        $snippet"
  fail "the shop code on the clipboard is not the link's alone"
fi

echo "a link inside another address"
paste_link "https://other.example/p?u=$inner"
make
copy
wait_until 10 box_says "复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！" || fail "no confirmation: $(said)"
answer_box
if ! clipboard_is "$inner_snippet"; then
  echo "clipboard holds: $(clipboard)"
  echo "expected:        $inner_snippet"
  fail "the shop code on the clipboard is not the coupon link's alone"
fi

echo "a clipboard another program holds open"
put_clipboard "held clipboard text"
wait_until 5 clipboard_is "held clipboard text" || fail "the clipboard did not take the text"
release="$work/release"
"$root/scripts/wine-run" "$holder" "Z:${release//\//\\}" >"$work/holder.out" 2>/dev/null &
holder_pid=$!
wait_until 20 grep -q holding "$work/holder.out" || fail "the holder could not open the clipboard: $(cat "$work/holder.out")"
copy
wait_until 10 box_says "复制失败：剪贴板正被其他程序占用，请稍后再试。" ||
  fail "no box saying the copy failed: $(said)"
import -window root "$pictures/seller_copy-held.png" 2>/dev/null || true
answer_box
touch "$release"
wait_until 10 bash -c "! kill -0 $holder_pid 2>/dev/null" || fail "the holder did not let go"
holder_pid=""
clipboard_is "held clipboard text" || fail "the failed copy changed the clipboard: $(clipboard)"
copy
wait_until 10 box_says "复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！" || fail "no confirmation once let go: $(said)"
answer_box
clipboard_is "$inner_snippet" || fail "the copy once let go did not reach the clipboard: $(clipboard)"

echo "seller copy ok"
