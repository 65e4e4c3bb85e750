#!/usr/bin/env bash
# The program is a GUI-subsystem exe that imports exactly the Windows system
# DLLs below: the C and C++ runtimes are linked in statically. The image library
# and the common controls are delay-imported (loaded from the system folder at
# start, never found in the exe's folder by the loader), so they must not be
# normal imports. A missing DLL means a broken link, an unknown one a new
# dependency: add it here on purpose. Every delay-import slot must point at the
# exe's own load thunk for that slot: a name in the list proves nothing if the
# first call through its slot jumps to address 0.
set -euo pipefail
exe=${CORVELLE_EXE:?}
objdump=${CORVELLE_OBJDUMP:?}
dump=$("$objdump" -p "$exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$dump" || { echo "not a GUI-subsystem exe"; exit 1; }
expected_imports=(gdi32 kernel32 msvcrt ole32 oleaut32 shell32 user32)
expected_delay_imports=(comctl32 gdiplus)

lower_sorted() { tr '[:upper:]' '[:lower:]' | sed '/^$/d' | sort -u; }
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | lower_sorted)
# GNU ld leaves the delay-import directory entry empty, so the delay-imported
# DLLs are the DLL names in the import section that are no normal import.
objcopy=${objdump%objdump}objcopy
section=$(mktemp)
trap 'rm -f "$section"' EXIT
"$objcopy" -O binary --only-section=.idata "$exe" "$section"
named=$(strings -a "$section" | grep -i '\.dll$' | lower_sorted)
delay_imports=$(comm -23 <(echo "$named") <(echo "$imports"))
echo "imports: $(tr '\n' ' ' <<<"$imports")"
echo "delay imports: $(tr '\n' ' ' <<<"$delay_imports")"

status=0
# compare WHAT ACTUAL EXPECTED...: names missing from and beyond the list.
compare() {
  local what=$1 actual=$2 wanted dll
  shift 2
  wanted=$(printf '%s.dll\n' "$@" | sort -u)
  while read -r dll; do
    [ -n "$dll" ] && { echo "missing $what: $dll"; status=1; }
  done < <(comm -23 <(echo "$wanted") <(echo "$actual"))
  while read -r dll; do
    [ -n "$dll" ] && { echo "unexpected $what: $dll"; status=1; }
  done < <(comm -13 <(echo "$wanted") <(echo "$actual"))
}
compare "DLL import" "$imports" "${expected_imports[@]}"
compare "delay-imported DLL" "$delay_imports" "${expected_delay_imports[@]}"
python3 "$(dirname "$0")/lib/delay_slots.py" "$exe" $(printf '%s.dll ' "${expected_delay_imports[@]}") || status=1
exit $status
