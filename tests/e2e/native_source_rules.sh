#!/usr/bin/env bash
# Source rules that hold for the whole tree:
# - folders include one another in one direction only:
#   graphics <- skin <- controls <- widgets <- app (tests and bench may use any);
# - every C++ file is formatted by the project's .clang-format.
set -uo pipefail
root=${CORVELLE_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 1
order=(graphics skin controls widgets app)
failures=0

rank() {
  local i
  for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}

for folder in "${order[@]}"; do
  own=$(rank "$folder")
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -n 's/.*#include "\([a-z_]*\)\/.*/\1/p' <<<"$line")
    [ -z "$target" ] && continue
    other=$(rank "$target")
    [ "$other" -lt 0 ] && continue
    if [ "$other" -gt "$own" ]; then
      echo "layering: $file includes $target/ (only ${order[*]:0:$((own + 1))} allowed)"
      failures=$((failures + 1))
    fi
  done < <(grep -H '#include "' "$folder"/*.cpp "$folder"/*.h 2>/dev/null)
done

format=$(command -v clang-format || true)
if [ -z "$format" ]; then
  echo "format: clang-format is not installed (scripts/setup installs it)"
  failures=$((failures + 1))
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null)
  [ ${#files[@]} -gt 0 ] || mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
  # One run for the whole tree; its complaints name the files.
  if ! report=$("$format" --dry-run --Werror "${files[@]}" 2>&1); then
    grep -o '^[^:]*\.\(cpp\|h\):' <<<"$report" | sort -u | sed 's/:$//' | while IFS= read -r file; do
      echo "format: $file is not formatted (clang-format -i $file)"
    done
    failures=$((failures + 1))
  fi
fi

[ "$failures" -eq 0 ] && echo "source rules hold"
exit $((failures > 0))
