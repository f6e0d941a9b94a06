# Sourced by the scripts that run Windows programs under Wine. wine_prepare BUILD_DIR makes (once)
# and starts the Wine prefix inside that build folder: never one in the home folder, no debug
# chatter, Tahoma for GDI+ text, and a wineserver kept running so each program starts at once.
wine_prepare() {
  export WINEPREFIX
  WINEPREFIX=$(wine_prefix "$1")
  export WINEDEBUG=-all
  # No Mono or Gecko installer dialogs while the prefix is made.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver -w
  fi
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  for font in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
    if [ ! -f "$font" ]; then
      echo "wine: $font is missing (package fonts-wine)" >&2
      return 1
    fi
    cp -u "$font" "$fonts/"
  done
  # Ends with 2 when the prefix's server already runs, which is as good.
  wineserver -p 2>/dev/null || true
  # Wine's services (winedevice, plugplay) start with the first program and outlive it; started
  # here, they do not hold on to the output pipe of the program that is run next.
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

# The prefix of a build folder.
wine_prefix() {
  echo "$(cd "$1" && pwd)/wine-prefix"
}

# Ends the wineserver of the prefix wine_prepare set up, or of the build folder given.
wine_finish() {
  local prefix=${WINEPREFIX:-}
  [ $# -eq 0 ] || prefix=$(wine_prefix "$1")
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
}

# Ends the calling script, naming the first of the files that is not built.
wine_require_built() {
  local file
  for file in "$@"; do
    if [ ! -f "$file" ]; then
      echo "$(basename "$0" .sh): $file is not built; build it first" >&2
      exit 1
    fi
  done
}
