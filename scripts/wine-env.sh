# Sourced by the scripts that run Windows programs under Wine. wine_prepare BUILD_DIR makes (once)
# and starts the Wine prefix inside that build folder: never one in the home folder, no debug
# chatter, Tahoma for GDI+ text, and a wineserver kept running so each program starts at once.
wine_prepare() {
  local build
  build=$(cd "$1" && pwd)
  export WINEPREFIX="$build/wine-prefix"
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
  wineserver -p
}

# Ends the wineserver of the prefix wine_prepare set up.
wine_finish() {
  wineserver -k 2>/dev/null || true
}
