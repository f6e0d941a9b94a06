#!/usr/bin/env bash
# Builds the fuzz targets (preset `fuzz`: clang's libFuzzer with ASan and UBSan) and runs each
# in turn, one process at a time, for SECONDS (default 300) on the seeds its build wrote and the
# corpus earlier runs grew. Prints per target the executions per second, the inputs run, the
# coverage (edges and features) and what it found; exits 1 when a target found something.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: settings_file, profile_file, ...)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift $(($# > 0 ? 1 : 0))
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
# Programs sit at the top of the build folder; seeds, corpora and findings in its fuzz folder.
bin=build/fuzz
out=build/fuzz/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$bin"/fuzz_*; do
    [ -x "$program" ] && targets+=("${program##*/fuzz_}")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $bin" >&2
  exit 1
fi
found=0
printf '%-15s %10s %12s %8s %8s  %s\n' target exec/s runs edges features found
for target in "${targets[@]}"; do
  corpus=$out/corpus/$target
  findings=$out/findings/$target
  log=$out/logs/$target.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  status=0
  "$bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/" "$corpus" "$out/seeds/$target" \
    >"$log" 2>&1 || status=$?
  stat() { grep -o "stat::$1: *[0-9]*" "$log" | grep -o '[0-9]*$' || echo -; }
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  edges=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*' || echo -)
  features=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*' || echo -)
  verdict=nothing
  if [ "$status" -ne 0 ]; then
    verdict="FOUND (exit $status): $log, $findings"
    found=1
  fi
  printf '%-15s %10s %12s %8s %8s  %s\n' "$target" "$(stat average_exec_per_sec)" \
    "$(stat number_of_executed_units)" "$edges" "$features" "$verdict"
done
exit $found
