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
if [ ! -f "$binary" ]; then
  echo "wine-test: $binary does not exist; build the mingw-x86_64 preset first" >&2
  exit 1
fi
build=$(cd "$(dirname "$binary")" && pwd)
source "$root/scripts/wine-env.sh"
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
  echo "wine-test: FAILED: no test ran (exit code $code; without a GoogleTest summary the" \
    "program did not run at all)" >&2
  exit 1
fi
if [ "$code" -ne 0 ] || [ -n "$failed" ]; then
  echo "wine-test: FAILED: exit code $code, ${failed:-0} failed, $passed passed" >&2
  exit 1
fi
echo "wine-test: $passed passed, ${skipped:-0} skipped under Wine ($(basename "$binary"))"
