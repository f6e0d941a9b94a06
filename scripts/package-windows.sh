#!/usr/bin/env bash
# Makes the zip of each Windows build: scripts/package-windows.sh [mingw-x86_64] [mingw-i686]
# (both by default), written to build/corvex-windows-<arch>.zip. The zip holds one folder with
# the programs and, beside them, the skins and language folders the program reads from its own
# folder; copying that folder to a Windows machine is the whole install.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(mingw-x86_64 mingw-i686)
status=0
for preset in "${presets[@]}"; do
  build="build/$preset"
  arch=${preset#mingw-}
  missing=()
  for program in corvex corvexctl corvex-sim; do
    [ -f "$build/$program.exe" ] || missing+=("$program.exe")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "package-windows: $build lacks ${missing[*]}; build the $preset preset first" >&2
    status=1
    continue
  fi
  stage=$(mktemp -d)
  folder="$stage/corvex"
  mkdir -p "$folder"
  cp "$build/corvex.exe" "$build/corvexctl.exe" "$build/corvex-sim.exe" "$folder/"
  # The build keeps debugging symbols; the zip does not need them.
  triple=$([ "$arch" = i686 ] && echo i686-w64-mingw32 || echo x86_64-w64-mingw32)
  "$triple-strip" "$folder"/*.exe
  cp -r assets/skins assets/lang "$folder/"
  zip_file="$PWD/build/corvex-windows-$arch.zip"
  rm -f "$zip_file"
  (cd "$stage" && zip -qr -X "$zip_file" corvex)
  rm -rf "$stage"
  echo "package-windows: $zip_file"
done
exit $status
