#!/usr/bin/env bash
# Runs a Windows GoogleTest binary under Wine in one process:
#   scripts/wine-test.sh [BINARY.exe] [GTEST ARGUMENTS...]
# (default build/mingw-x86_64/corvex_tests.exe). It passes only when the binary ends with 0 AND
# GoogleTest's own summary says every test passed: a program Wine cannot run at all (a 32-bit
# one on a Wine without 32-bit support) exits 0 without a word, and that is no pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/mingw-x86_64/corvex_tests.exe}
[ $# -gt 0 ] && shift
source "$root/scripts/wine-env.sh"
wine_require_built "$binary"
build=$(cd "$(dirname "$binary")" && pwd)
binary="$build/$(basename "$binary")"
wine_prepare "$build"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
cd "$build"
set +e
timeout "${CORVEX_WINE_TEST_TIMEOUT:-1200}" wine "$binary" --gtest_color=no "$@" 2>&1 \
  | tr -d '\r' | tee "$log"
code=${PIPESTATUS[0]}
set -e

passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | tail -1)
failed=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below.*/\1/p' "$log" | tail -1)
skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below.*/\1/p' "$log" | tail -1)
if [ -z "$passed" ] || [ "$passed" -eq 0 ]; then
  echo "wine-test: FAILED: exit code $code and no GoogleTest summary of passed tests: the" \
    "binary crashed, ran nothing, or did not run at all" >&2
  exit 1
fi
if [ "$code" -ne 0 ] || [ -n "$failed" ]; then
  echo "wine-test: FAILED: exit code $code, ${failed:-0} failed, $passed passed" >&2
  exit 1
fi
echo "wine-test: $passed passed, ${skipped:-0} skipped under Wine ($(basename "$binary"))"
