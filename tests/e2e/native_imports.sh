#!/usr/bin/env bash
# The program is a GUI-subsystem exe whose only DLL imports are Windows system DLLs:
# the C and C++ runtimes are linked in statically.
set -euo pipefail
exe=${CORVELLE_EXE:?}
dump=$("${CORVELLE_OBJDUMP:?}" -p "$exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$dump" || { echo "not a GUI-subsystem exe"; exit 1; }
allowed='^(kernel32|user32|gdi32|gdiplus|msimg32|comctl32|comdlg32|ole32|oleaut32|shell32|shlwapi|advapi32|msvcrt|uxtheme|winmm|imm32|version|api-ms-win-crt-[a-z0-9-]+)\.dll$'
status=0
while read -r dll; do
  if ! grep -qiE "$allowed" <<<"$dll"; then
    echo "unexpected DLL import: $dll"
    status=1
  fi
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$dump")
echo "imports: $(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr '\n' ' ')"
exit $status
