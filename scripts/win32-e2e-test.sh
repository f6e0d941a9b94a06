#!/usr/bin/env bash
# The Win32 end-to-end test: corvex.exe under Wine on a private Xvfb display against the Linux
# corvex-sim, driven with xdotool as a user would, checking the frames the emulated mouse
# received (tests/qt/Win32XvfbClickTest.cpp):
#   scripts/win32-e2e-test.sh [corvex.exe]
# Needs corvex_qt_tests and corvex-sim of the default build and corvex.exe of mingw-x86_64.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/mingw-x86_64/corvex.exe}
tests=$root/build/default/corvex_qt_tests
source "$root/scripts/wine-env.sh"
wine_require_built "$exe" "$tests"
# A prefix of its own beside the program: each test starts Wine on its own display.
mkdir -p "$(dirname "$exe")/wine-e2e"
wine_prepare "$(dirname "$exe")/wine-e2e"
log=$(mktemp)
trap 'wine_finish; rm -f "$log"' EXIT
# A skipped test (Xvfb, xdotool or Wine missing) is no pass either.
CORVEX_WIN32_PROGRAM="$exe" "$tests" --gtest_filter='MenuRows/Win32XvfbClickTest.*' | tee "$log"
if grep -q '^\[  SKIPPED \]' "$log" || ! grep -q '^\[  PASSED  \]' "$log"; then
  echo "win32-e2e-test: FAILED: not every test ran and passed" >&2
  exit 1
fi
