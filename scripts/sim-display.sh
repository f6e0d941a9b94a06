# Sourced by the scripts that run the program against the emulated mouse on a display of their
# own (screenshots.sh, bench-startup.sh). The script's EXIT trap calls started_stop, which ends
# what was started here.
started_pids=()
sim_input=""

# display_start DIR [XVFB OPTIONS...]: an Xvfb with a 1600x1000 screen on a display number the
# server picks itself, exported as DISPLAY once it accepts clients.
display_start() {
  local dir=$1
  shift
  Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp "$@" 5>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 60); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$dir/display" ]; then
    echo "$(basename "$0" .sh): Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
    exit 1
  fi
  export DISPLAY=":$(cat "$dir/display")"
}

# sim_start DIR SIM [OPTIONS...]: corvex-sim serving the virtual HID bus on a free port, given
# in sim_port; it runs until its input, which sim_send writes to, closes.
sim_start() {
  local dir=$1 sim=$2
  shift 2
  mkfifo "$dir/sim.in"
  "$sim" --port 0 "$@" <"$dir/sim.in" >"$dir/sim.out" 2>"$dir/sim.err" &
  started_pids+=($!)
  exec {sim_input}>"$dir/sim.in"
  sim_port=""
  for _ in $(seq 60); do
    sim_port=$(sed -n 's/.*serving on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$dir/sim.err")
    [ -n "$sim_port" ] && return 0
    sleep 0.1
  done
  echo "$(basename "$0" .sh): corvex-sim did not start: $(cat "$dir/sim.err")" >&2
  exit 1
}

# A script command to the emulated mouse.
sim_send() {
  echo "$*" >&"$sim_input"
}

started_stop() {
  if [ -n "$sim_input" ]; then
    exec {sim_input}>&-
    sim_input=""
  fi
  local pid
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  started_pids=()
}
