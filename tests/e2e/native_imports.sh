#!/usr/bin/env bash
# The program is a GUI-subsystem exe that imports exactly the Windows system
# DLLs below: the C and C++ runtimes are linked in statically. A missing one
# means a broken link, an unknown one a new dependency: add it here on purpose.
set -euo pipefail
exe=${CORVELLE_EXE:?}
dump=$("${CORVELLE_OBJDUMP:?}" -p "$exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$dump" || { echo "not a GUI-subsystem exe"; exit 1; }
expected=(comctl32 gdi32 gdiplus kernel32 msvcrt ole32 oleaut32 shell32 user32)
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr '[:upper:]' '[:lower:]' | sort -u)
echo "imports: $(tr '\n' ' ' <<<"$imports")"
wanted=$(printf '%s.dll\n' "${expected[@]}" | sort -u)
status=0
while read -r dll; do
  [ -n "$dll" ] && { echo "missing DLL import: $dll"; status=1; }
done < <(comm -23 <(echo "$wanted") <(echo "$imports"))
while read -r dll; do
  [ -n "$dll" ] && { echo "unexpected DLL import: $dll"; status=1; }
done < <(comm -13 <(echo "$wanted") <(echo "$imports"))
exit $status
