#!/usr/bin/env bash
# The suite counts only what it saw finish: the runner of the GoogleTest
# programs rejects a program that exits halfway with code 0 and one that runs no
# test, fails (and names) a bad exit code after a passing run, accepts a
# complete run, and ctest fails a pattern that matches nothing.
set -uo pipefail
run=${CORVELLE_SOURCE:?}/tests/support/run_test_program.sh
probes=${CORVELLE_HARNESS_PROBES:?}
status=0
expect() { # expect pass|fail PROBE
  local got=pass
  "$run" "$probes/$2.exe" >/dev/null 2>&1 || got=fail
  if [ "$got" = "$1" ]; then
    echo "ok: $2 -> $got"
  else
    echo "FAULT: $2 -> $got, expected $1"
    status=1
  fi
}
expect fail harness_ends_early
expect fail harness_no_tests
expect pass harness_passes
expect fail harness_fails_at_exit
said=$("$run" "$probes/harness_fails_at_exit.exe" 2>&1)
if grep -q 'every test passed, but the process ended with exit code 3' <<<"$said"; then
  echo "ok: a bad end after a passing run is named"
else
  echo "FAULT: a bad end after a passing run is not named"
  status=1
fi

if (cd "${CORVELLE_BINARY:?}" && ctest -R '^no-such-test-anywhere$' --no-tests=error >/dev/null 2>&1); then
  echo "FAULT: a ctest pattern that matches nothing passed"
  status=1
else
  echo "ok: a ctest pattern that matches nothing fails"
fi
exit $status
