#!/usr/bin/env bash
# DLLs planted next to the exe under the names of the image library and the
# common controls, with Wine told to prefer such a DLL to its own, as Windows
# searches the exe's folder first: the program starts and paints normally and
# neither planted DLL is loaded. The control case, an exe importing both DLLs
# the normal way, does load them under the same conditions.
set -euo pipefail
name=safe_dll_loading
program_start=later
. "${CORVELLE_SOURCE:?}/tests/e2e/lib/program.sh"
planted=${CORVELLE_PLANTED_DIR:?}
probe=${CORVELLE_UNPROTECTED_PROBE:?}
dlls=(gdiplus comctl32)

work=$(mktemp -d)
on_cleanup() { rm -rf "$work"; }

# Native (the planted file) before builtin, for these two DLLs only.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;gdiplus,comctl32=n,b"

# plant FOLDER EXE: a copy of EXE with the planted DLLs beside it.
plant() {
  mkdir -p "$1"
  cp "$2" "$1/"
  for dll in "${dlls[@]}"; do cp "$planted/$dll.dll" "$1/"; done
}
# marks FOLDER: the planted DLLs that were loaded from FOLDER, lower case (the
# mark takes the name the loader asked for, "COMCTL32.dll" say).
marks() { find "$1" -maxdepth 1 -iname '*.mark' -printf '%f\n' | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' '; }

# The control case: without it a test that never plants anything would pass.
plant "$work/probe" "$probe"
timeout 60 "$(corvelle_wine_for "$probe")" "$work/probe/$(basename "$probe")" >/dev/null 2>&1 </dev/null || true
for dll in "${dlls[@]}"; do
  grep -qw "$dll.dll.mark" <<<"$(marks "$work/probe")" ||
    fail "control case: the normally linked exe did not load the planted $dll.dll (marks: $(marks "$work/probe"))"
done

plant "$work/program" "$exe"
start_program "$(corvelle_wine_for "$exe")" "$work/program/$(basename "$exe")"
program_window 30 >/dev/null || fail "the program's window did not appear (planted DLLs loaded: $(marks "$work/program"))"
# The window sits at (50, 50). Painted: the body colour over the title bar, and
# the navigation bar's icons decoded by the image library.
wait_until 15 pixel_near $(at 520 50) 128 224 0 12 ||
  fail "the title bar never showed the body colour: $(screen_pixel $(at 520 50))"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
[ -z "$(marks "$work/program")" ] || fail "the program loaded planted DLLs: $(marks "$work/program")"
import -window root "$shots/safe_dll_loading.png" 2>/dev/null || true
echo "safe DLL loading ok"
