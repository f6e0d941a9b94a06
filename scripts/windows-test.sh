#!/usr/bin/env bash
# The Windows part of scripts/test.sh: cross-builds both architectures with MinGW-w64 and runs the
# 64-bit test binary under Wine in one process. The 32-bit build is the programs only: Debian's
# 64-bit Wine cannot run them, so there is nothing there to test. Each step prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh
# The persistent wineserver of the tests' prefix ends with the run, whether it passed or not.
trap 'wine_finish build/mingw-x86_64' EXIT
step() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "windows-test: $name took $((SECONDS - start)) s"
}
step "configure mingw-x86_64" cmake --preset mingw-x86_64
step "build mingw-x86_64" cmake --build --preset mingw-x86_64 -j2
step "configure mingw-i686" cmake --preset mingw-i686
step "build mingw-i686 programs" cmake --build --preset mingw-i686 -j2
# On a display of its own, so the Win32 backend tests have windows to look at.
step "tests under Wine" xvfb-run -a -s "-screen 0 1600x1000x24" \
  scripts/wine-test.sh build/mingw-x86_64/corvex_tests.exe
# The default preset, built before this, has the Linux corvexctl to compare with.
step "corvexctl init compared with Linux" scripts/wine-init-compare.sh build/default \
  build/mingw-x86_64
# The Win32 end-to-end test (corvex.exe against corvex-sim under Xvfb). Wine's own services start
# with the prefix; they need a display too, or the first program on the test's display never
# shows its window.
step "Win32 end-to-end test" xvfb-run -a -s "-screen 0 1600x1000x24" scripts/win32-e2e-test.sh
