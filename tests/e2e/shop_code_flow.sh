#!/usr/bin/env bash
# A seller's road, as a person would take it: start Corvelle, paste a coupon link,
# make the shop code, copy it, see the confirmation, read the clipboard, close.
set -euo pipefail
root=${CORVELLE_SOURCE:?}
. "$root/scripts/lib.sh"
corvelle_wine_env
: "${DISPLAY:?the test display must be set}"
exe=${CORVELLE_EXE:?}
shots=${CORVELLE_BINARY:?}/e2e
mkdir -p "$shots"

"$root/scripts/wine-run" "$exe" >/dev/null 2>&1 &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; }
trap cleanup EXIT

win=$("$root/scripts/wait-window" "Corvellev2.0" 30)
sleep 0.5
click() { xdotool mousemove --sync $((50 + $1)) $((50 + $2)) click 1; sleep 0.3; }

# The coupon page: focus the tab strip where it shows, then step right.
click 15 97
xdotool key Right
sleep 0.3

link='https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234&activityId=9f3c2a'
printf '%s' "$link" | xclip -selection clipboard
click 665 174            # the marketing-code box
xdotool key ctrl+v
sleep 0.5                # several 100 ms checks: a link survives them
click 114 313            # "生成店铺代码"

before=$(xdotool search --onlyvisible --name '.' 2>/dev/null | sort)
click 279 313            # "复制店铺代码"
box=""
for _ in $(seq 50); do
  box=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.' 2>/dev/null | sort) | head -1)
  [ -n "$box" ] && break
  sleep 0.1
done
import -window root "$shots/shop_code_flow.png" 2>/dev/null || true
[ -n "$box" ] || { echo "no confirmation box appeared"; exit 1; }
echo "confirmation: $(xdotool getwindowname "$box")"

expected="<div style=\"height:0;overflow:hidden;\"><img src=\"$link&json=true\" width=\"1\" height=\"1\" alt=\"\" style=\"border:0;\"/></div>"
copied=$(xclip -o -selection clipboard)
if [ "$copied" != "$expected" ]; then
  echo "clipboard holds: $copied"
  echo "expected:        $expected"
  exit 1
fi

xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
sleep 0.5
# Alt+F4 on the main window ends the program (a click gives it the keyboard).
click 820 60
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "the program did not end on Alt+F4"; exit 1; fi
trap - EXIT
echo "shop code flow ok"
