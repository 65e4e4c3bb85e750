# Starts Corvelle.exe for an end-to-end script and names points of its window.
# Source it after setting `name` (used for the failure screenshot) and, when the
# program needs arguments, `program_args` (e.g. --gallery); it is no test of
# its own. Provides: root, exe, dialog_text, shots, pid, fail, at, box, click.
root=${CORVELLE_SOURCE:?}
. "$root/scripts/lib.sh"
. "$root/tests/e2e/lib/wait.sh"
corvelle_wine_env
: "${DISPLAY:?the test display must be set}"
exe=${CORVELLE_EXE:?}
dialog_text=${CORVELLE_DIALOG_TEXT:?}
shots=${CORVELLE_BINARY:?}/e2e
mkdir -p "$shots"

# shellcheck disable=SC2086 # the arguments are meant to be split
"$root/scripts/wine-run" "$exe" ${program_args:-} >/dev/null 2>&1 &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; }
trap cleanup EXIT

fail() {
  import -window root "$shots/${name:?}-failed.png" 2>/dev/null || true
  echo "$*"
  exit 1
}
# The window sits at (50, 50); points and boxes are given in window coordinates.
at() { echo $((50 + $1)) $((50 + $2)); }
box() { echo $((50 + $1)) $((50 + $2)) "$3" "$4"; }
click() { xdotool mousemove --sync $(at "$1" "$2") click 1; }
