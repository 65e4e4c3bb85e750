#!/usr/bin/env bash
# run_test_program.sh PROGRAM [ARG...]: runs a GoogleTest program under Wine.
# It passes only when the program ran at least one test and reached the end of
# its own run: a test that ends the process halfway (exit(0) included) leaves
# GoogleTest's premature-exit file behind and never prints the closing summary,
# and every later test would silently not run.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
marker=$(mktemp -u "${TMPDIR:-/tmp}/corvelle-premature-exit.XXXXXX")
output=$(mktemp)
trap 'rm -f "$marker" "$output"' EXIT
# Wine maps the Unix root to drive Z:.
export TEST_PREMATURE_EXIT_FILE="Z:${marker//\//\\}"

"$root/scripts/wine-run" "$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}

verdict() { echo "run_test_program: $(basename "$1"): $2"; }
if [ -e "$marker" ]; then
  verdict "$1" "ended before the end of its run (exit code $status)"
  exit 1
fi
if ! grep -Eq '^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran' "$output"; then
  verdict "$1" "printed no closing summary (exit code $status)"
  exit 1
fi
if ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* tests?' "$output" &&
  ! grep -Eq '^\[  FAILED  \] [1-9][0-9]* tests?' "$output"; then
  verdict "$1" "ran no test"
  exit 1
fi
if [ "$status" -ne 0 ] && ! grep -Eq '^\[  FAILED  \] [1-9][0-9]* tests?' "$output"; then
  verdict "$1" "every test passed, but the process ended with exit code $status"
fi
exit "$status"
