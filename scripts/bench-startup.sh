#!/usr/bin/env bash
# Start-up and idle cost of the program on the desktop backend under a virtual display, against
# an emulated mouse that sends nothing (corvex-sim --still on the virtual HID bus):
# - exec to the first painted main window, measured alternately with a bare Qt window of the same
#   size built here (RUNS each after one warm-up of both): each median and their ratio, and the
#   spread of the ratio over the alternate pairs;
# - resident memory 3 s after start (median);
# - CPU time per minute while idle with the mouse connected, over IDLE_SECONDS.
# Usage: scripts/bench-startup.sh [RUNS=11] [IDLE_SECONDS=120] [PROGRAM=build/default/corvex]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
idle_seconds=${2:-120}
build=build/default
program=${3:-$build/corvex}
sim=$build/corvex-sim
[ -x "$program" ] && [ -x "$sim" ] ||
  { echo "build first: cmake --build --preset default --target corvex corvex-sim" >&2; exit 1; }
command -v Xvfb >/dev/null && pkg-config --exists xcb Qt6Widgets ||
  { echo "needs Xvfb and the xcb and Qt 6 development files" >&2; exit 1; }

tools=$build/bench-startup
mkdir -p "$tools"
for tool in first_paint bare_window; do
  source=bench/startup/$tool.cpp
  if [ ! "$tools/$tool" -nt "$source" ]; then
    c++ -std=c++20 -O2 -fPIC "$source" -o "$tools/$tool" $(pkg-config --cflags --libs xcb Qt6Widgets)
  fi
done

source scripts/sim-display.sh
data=$(mktemp -d)
trap 'started_stop; rm -rf "$data"' EXIT
# A display with a black root: a window counts as painted when it shows anything else.
display_start "$data" -br
sim_start "$data" "$sim" --still
export XDG_DATA_HOME=$data XDG_RUNTIME_DIR=$data
corvex=("$program" --virtual-device "127.0.0.1:$sim_port")
bare=("$tools/bare_window")

# "milliseconds KiB" of one start.
measure() {
  "$tools/first_paint" 1127 740 3000 "$@" 2>>"$data/said" ||
    { echo "no window from $1: $(tail -3 "$data/said")" >&2; exit 1; }
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

measure "${corvex[@]}" >/dev/null # writes the data folder: every counted run is a later start
measure "${bare[@]}" >/dev/null
corvex_runs=() bare_runs=()
for ((i = 0; i < runs; ++i)); do
  corvex_runs+=("$(measure "${corvex[@]}")")
  bare_runs+=("$(measure "${bare[@]}")")
done
corvex_ms=$(printf '%s\n' "${corvex_runs[@]}" | cut -d' ' -f1 | median)
bare_ms=$(printf '%s\n' "${bare_runs[@]}" | cut -d' ' -f1 | median)
corvex_kib=$(printf '%s\n' "${corvex_runs[@]}" | cut -d' ' -f2 | median)
echo "corvex runs (ms KiB): $(printf '%s, ' "${corvex_runs[@]}")"
echo "bare Qt runs (ms KiB): $(printf '%s, ' "${bare_runs[@]}")"
echo "exec to first painted window, median of $runs: corvex ${corvex_ms} ms, bare Qt window ${bare_ms} ms, ratio $(awk -v a="$corvex_ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", a / b}')"
# The ratio of each alternate pair: on a shared machine one run's ratio can be far from another's.
pair_ratios=$(paste -d' ' <(printf '%s\n' "${corvex_runs[@]}" | cut -d' ' -f1) \
  <(printf '%s\n' "${bare_runs[@]}" | cut -d' ' -f1) | awk '{printf "%.3f\n", $1 / $2}')
quartiles() {
  sort -n | awk '{v[NR] = $1} END {printf "%.2f / %.2f / %.2f", v[int((NR + 3) / 4)], v[int((NR + 1) / 2)], v[int((3 * NR + 3) / 4)]}'
}
echo "ratio of each alternate pair, lower quartile / median / upper quartile: $(quartiles <<<"$pair_ratios")"
echo "resident memory 3 s after start, median: $((corvex_kib / 1024)) MiB (${corvex_kib} KiB)"

# CPU time of a process in clock ticks (user + system).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
"${corvex[@]}" >/dev/null 2>&1 &
pid=$!
sleep 10 # the start's one-shot timers are over
before=$(cpu_ticks "$pid")
sleep "$idle_seconds"
after=$(cpu_ticks "$pid")
kill "$pid"; wait "$pid" 2>/dev/null || true
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$idle_seconds" \
  'BEGIN {printf "idle with the mouse connected: %.3f s CPU per minute (%d ticks over %d s)\n", t / hz * 60 / s, t, s}'
