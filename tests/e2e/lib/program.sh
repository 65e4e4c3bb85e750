# Starts Corvelle.exe for an end-to-end script, names points of its window and
# leaves nothing behind. Source it after setting `name` (used for the failure
# screenshot) and, when the program needs arguments, `program_args` (e.g.
# --gallery); with `program_start=later` the script starts it itself with
# start_program. It is no test of its own.
#
# Provides:
#   root exe dialog_text shots   paths: sources, program, dialog reader, screenshots
#   pid                          the running program's process (empty once ended)
#   fail MESSAGE                 screenshot, message, exit 1
#   at X Y / box X Y W H         window points and boxes in screen coordinates
#   click X Y                    a real click at a window point
#   start_program [CMD...]       starts the program (again), sets pid
#   program_window [SECONDS]     waits for the program's own window; prints its id
#   program_ended SECONDS        waits (bounded) for the program to end by itself;
#                                sets `exit_code`, fails when it does not end
#   serve_clipboard TEXT         puts TEXT on the clipboard (an xclip serves it)
#   dialog_texts                 the texts of the dialog boxes on the desktop (dialog_text.exe)
# On exit, whatever happened: the mouse button is released, the clipboard's
# xclip stopped, the program ended (bounded wait) and no Corvelle window may be
# left on the display; a script's own `on_cleanup` function, if it has one,
# runs first.
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/environment.sh"

# The windows' exact titles: the main window's and the control gallery's.
main_title='Corvellev2.0-Tessary 客服热线：400-820-6688'
gallery_title='Corvelle-Gallery 控件一览'

pid=""
xclip_pid=""

fail() {
  import -window root "$shots/${name:?}-failed.png" 2>/dev/null || true
  echo "$*"
  exit 1
}
# The window sits at (50, 50); points and boxes are given in window coordinates.
at() { echo $((50 + $1)) $((50 + $2)); }
box() { echo $((50 + $1)) $((50 + $2)) "$3" "$4"; }
click() { xdotool mousemove --sync $(at "$1" "$2") click 1; }

# process_gone PID: the process has ended (a zombie counts as ended).
process_gone() {
  ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1" 2>/dev/null | cut -c1)" = Z ]
}

start_program() {
  if [ $# -eq 0 ]; then
    # shellcheck disable=SC2086 # the arguments are meant to be split
    set -- "$root/scripts/wine-run" "$exe" ${program_args:-}
  fi
  "$@" >/dev/null 2>&1 </dev/null &
  pid=$!
}

program_window() {
  local title=$main_title
  [[ " ${program_args:-} " == *" --gallery "* ]] && title=$gallery_title
  "$root/scripts/wait-window" "$title" "${1:-30}" "$pid"
}

program_ended() {
  local seconds=$1
  wait_until "$seconds" process_gone "$pid" || fail "the program did not end within ${seconds}s"
  exit_code=0
  wait "$pid" 2>/dev/null || exit_code=$? # it has ended: returns at once
  pid=""
}

serve_clipboard() {
  [ -z "$xclip_pid" ] || kill "$xclip_pid" 2>/dev/null || true
  # In the foreground (-quiet) so that its process is ours to stop; it serves
  # until another program takes the clipboard or we stop it.
  printf '%s' "$1" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
  xclip_pid=$!
}

dialog_texts() { timeout 30 "$root/scripts/wine-run" "$dialog_text" 2>/dev/null </dev/null | tr -d '\r'; }

# corvelle_windows: the visible X windows of Corvelle processes.
corvelle_windows() { xdotool search --onlyvisible --classname '^corvelle\.exe$' 2>/dev/null || true; }

cleanup() {
  local status=$?
  if declare -F on_cleanup >/dev/null; then on_cleanup || true; fi
  xdotool mouseup 1 2>/dev/null || true
  if [ -n "$xclip_pid" ]; then
    kill "$xclip_pid" 2>/dev/null || true
    wait_until 5 process_gone "$xclip_pid" || echo "cleanup: the clipboard's xclip ($xclip_pid) did not stop"
  fi
  if [ -n "$pid" ] && ! process_gone "$pid"; then
    kill "$pid" 2>/dev/null || true
    if ! wait_until 10 process_gone "$pid"; then
      echo "cleanup: the program ($pid) did not end within 10 s of being told to; killing it"
      kill -KILL "$pid" 2>/dev/null || true
      wait_until 5 process_gone "$pid" || echo "cleanup: the program ($pid) is still there"
      status=1
    fi
  fi
  if ! wait_until 5 bash -c '[ -z "$(xdotool search --onlyvisible --classname "^corvelle\.exe$" 2>/dev/null)" ]'; then
    echo "cleanup: Corvelle windows left on the display: $(corvelle_windows | while read -r w; do
      printf '%s "%s"; ' "$w" "$(xdotool getwindowname "$w" 2>/dev/null)"
    done)"
    status=1
  fi
  exit "$status"
}
trap cleanup EXIT

[ "${program_start:-now}" = later ] || start_program
