#!/usr/bin/env bash
# Makes the README's screenshots from the real program: corvex on a virtual display (Xvfb) against
# the emulated mouse (corvex-sim), driven with xdotool as a user would, each picture cropped to
# its window into docs/screenshots/. Run it again after a change to bring them up to date. A
# dialog that does not open is skipped with a message; the other pictures are still made.
# Needs a build of corvex and corvex-sim (BUILD_DIR, default build/default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/default}
out=docs/screenshots
wait_tenths=60
source scripts/sim-display.sh

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
for program in corvex corvex-sim; do
  [ -x "$build/$program" ] || { echo "screenshots: build $program first: cmake --build --preset default --target corvex corvex-sim" >&2; exit 1; }
done
mkdir -p "$out"

work=$(mktemp -d)
corvex=""
cleanup() {
  if [ -n "$corvex" ]; then
    kill "$corvex" 2>/dev/null || true
    wait "$corvex" 2>/dev/null || true
  fi
  started_stop
  rm -rf "$work"
}
trap cleanup EXIT

# At the display's size the program draws at scale 1, so the base units below are pixels.
display_start "$work"
# The emulated mouse on the cable.
sim_start "$work" "$build/corvex-sim"

start_corvex() {
  XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" \
    "$build/corvex" --virtual-device "127.0.0.1:$sim_port" >>"$work/corvex.log" 2>&1 &
  corvex=$!
}

stop_corvex() {
  kill "$corvex"
  wait "$corvex" 2>/dev/null || true
  corvex=""
}

# "x y width height" of each visible window of the program.
windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$corvex" 2>/dev/null); do
    (
      X="" Y="" WIDTH="" HEIGHT=""
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || exit 0
      [ -n "$HEIGHT" ] && echo "$X $Y $WIDTH $HEIGHT"
    ) || true
  done
}

# Waits for a window of the size (width, or width and height) and prints its "x y width height".
wait_window() {
  local line
  for _ in $(seq "$wait_tenths"); do
    line=$(windows | awk -v w="$1" -v h="${2:-0}" '$3 == w && (h == 0 || $4 == h) { print; exit }')
    [ -n "$line" ] && { echo "$line"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits until no window has that size (width, or width and height) any more.
wait_gone() {
  for _ in $(seq "$wait_tenths"); do
    windows | awk -v w="$1" -v h="${2:-0}" '$3 == w && (h == 0 || $4 == h) { found = 1 } END { exit found }' && return 0
    sleep 0.1
  done
  return 1
}

click() { xdotool mousemove "$1" "$2" click 1; }

# Clicks at a point given in a window's base units.
click_in() {
  local x y
  read -r x y _ <<<"$1"
  click $((x + $2)) $((y + $3))
}

# Saves the screen area "x y width height" as docs/screenshots/NAME.png once the program has
# painted it.
shot() {
  local x y w h
  read -r x y w h <<<"$2"
  sleep 0.7
  # 256 colours without dithering look the same here and take half the room.
  import -window root -crop "${w}x${h}+${x}+${y}" +repage -dither None -colors 256 "PNG8:$out/$1.png"
  command -v optipng >/dev/null && optipng -quiet -o2 "$out/$1.png"
  echo "screenshots: $out/$1.png"
}

skip() { echo "screenshots: skipped $1: $2" >&2; }

# The smallest area holding both "x y width height" rectangles.
union() {
  local a b
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  local left=$((a[0] < b[0] ? a[0] : b[0])) top=$((a[1] < b[1] ? a[1] : b[1]))
  local right=$((a[0] + a[2] > b[0] + b[2] ? a[0] + a[2] : b[0] + b[2]))
  local bottom=$((a[1] + a[3] > b[1] + b[3] ? a[1] + a[3] : b[1] + b[3]))
  echo "$left $top $((right - left)) $((bottom - top))"
}

main_size=(1127 740)
start_corvex
main=$(wait_window "${main_size[@]}") || { echo "screenshots: no main window: $(cat "$work/corvex.log")" >&2; exit 1; }
# The first reports of the mouse fill the status and the battery.
sleep 2
shot main-window "$main"

# The function menu of the third button row on the right (control 2015).
click_in "$main" $((278 + 81)) $((225 + 10))
if menu=$(wait_window 162); then
  shot function-menu "$(union "$main" "$menu")"
  xdotool key Escape
  click_in "$main" 1000 20
else
  skip function-menu "the function menu did not open"
fi

# The DPI value dialog of the first level: its value box is the first bar on the DPI page. Both
# value dialogs are 429 wide; the sensor decides which one opens.
click_in "$main" 886 168
if dpi=$(wait_window 429); then
  shot dpi-value-dialog "$dpi"
  click_in "$dpi" 412 11
  wait_gone 429 || true
else
  skip dpi-value-dialog "the DPI value dialog did not open from the first level's value box"
fi

# The macro manager while it records a new macro.
click_in "$main" $((36 + 115)) $((387 + 12))
if manager=$(wait_window 528 365); then
  click_in "$manager" 56 344
  if wait_window 319 >/dev/null; then
    xdotool type --delay 60 "Reload"
    xdotool key Return
    wait_gone 319 || true
  fi
  click_in "$manager" 415 62
  xdotool type --delay 120 "r1"
  shot macro-manager-recording "$manager"
  click_in "$manager" 415 62
  click_in "$manager" 512 10
  wait_gone 528 365 || true
else
  skip macro-manager-recording "the macro manager did not open"
fi

# The on-screen display when the mouse switches its DPI level.
sim_send dpi 2
if osd=$(wait_window 180 140); then
  shot on-screen-display "$osd"
else
  skip on-screen-display "the on-screen display did not show"
fi

# The Chinese interface: any language setting but EN chooses it.
stop_corvex
{
  printf '\xff\xfe'
  printf '[ChangeLanguage]\nLanguage=CN\n' | iconv -f UTF-8 -t UTF-16LE
} >"$work/data/CorvexData20250321A/config/LanSetting.ini"
start_corvex
if main=$(wait_window "${main_size[@]}"); then
  sleep 2
  shot main-window-chinese "$main"
else
  skip main-window-chinese "the program did not start again"
fi
