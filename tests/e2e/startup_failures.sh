#!/usr/bin/env bash
# A system DLL the program needs cannot be loaded (Wine told to leave it out):
# the program shows a plain system box naming the DLL, titled with its name,
# and once the box is answered with the mouse it ends with a non-zero code and
# without its window ever showing. It starts by itself here, not through
# lib/program.sh: each run needs the DLL left out of its own environment.
set -euo pipefail
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/environment.sh"
wine=$(corvelle_wine)
overrides=$WINEDLLOVERRIDES

pid=""
cleanup() { [ -z "$pid" ] || kill "$pid" 2>/dev/null || true; }
trap cleanup EXIT
fail() {
  import -window root "$shots/startup_failures-failed.png" 2>/dev/null || true
  echo "$*"
  exit 1
}

# box_says TEXT: a visible dialog titled "Corvelle" says TEXT (lines of dialog_text).
box_says() { "$root/scripts/wine-run" "$dialog_text" 2>/dev/null | tr -d '\r' | grep -qxF "$(printf 'Corvelle\t%s' "$1")"; }

while read -r dll text; do
  echo "without $dll.dll"
  WINEDLLOVERRIDES="$overrides;$dll=d" "$wine" "$exe" >/dev/null 2>&1 </dev/null &
  pid=$!
  wait_until 30 box_says "$text" || fail "no box saying '$text' (dialogs: $("$root/scripts/wine-run" "$dialog_text" 2>/dev/null | tr -d '\r'))"
  import -window root "$shots/startup_failures-$dll.png" 2>/dev/null || true
  xdotool search --onlyvisible --name '^Corvellev2.0' >/dev/null 2>&1 && fail "the main window showed behind the box"
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the box was answered"
  said=$("$root/scripts/wine-run" "$dialog_text" 2>/dev/null | tr -d '\r')
  read -r ok_x ok_y <<<"$(grep -P '^Corvelle\t\[button\]\t' <<<"$said" | head -1 | cut -f4)"
  [ -n "${ok_y:-}" ] || fail "the box shows no button: $said"
  xdotool mousemove --sync "$ok_x" "$ok_y" click 1
  wait_until 10 bash -c "! kill -0 $pid 2>/dev/null" || fail "the program did not end once the box was answered"
  code=0
  wait "$pid" || code=$?
  pid=""
  ((code != 0)) || fail "the program ended with code 0 after failing to start"
  echo "exit code $code"
done <<'EOF'
gdiplus Corvelle 无法启动：系统文件夹中的图像库 gdiplus.dll 无法载入。
comctl32 Corvelle 无法启动：系统文件夹中的通用控件库 comctl32.dll 无法载入。
EOF
trap - EXIT
echo "start-up failures ok"
