#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a number of seconds each.
# ./scripts/fuzz.sh <fuzz build folder> [seconds] [targets at once]
# (longer runs: give more seconds). The targets run side by side, by default
# as many at once as there are processors, so each keeps one processor for its
# whole time; give 1 to run them one after another.
# The folder is a build of the preset "fuzz":
#   cmake --preset fuzz -B <folder> && cmake --build <folder>
set -euo pipefail
build="$1"
seconds="${2:-15}"
parallel="${3:-$(nproc)}"
manifest="$build/fuzz/targets.txt"
if [ ! -s "$manifest" ]; then echo "no fuzz targets in $build/fuzz" >&2; exit 1; fi
mkdir -p "$build/fuzz-work"

run_one() {
  local name="$1" corpus="$2"
  local t="$build/fuzz/$name" work="$build/fuzz-work/$name"
  mkdir -p "$work"
  if [ -n "$corpus" ] && [ -d "$corpus" ]; then cp -n "$corpus"/* "$work"/ 2>/dev/null || true; fi
  local status=0
  "$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz-work/$name-" "$work" </dev/null \
    >"$build/fuzz-work/$name.log" 2>&1 || status=$?
  echo "$status" >"$build/fuzz-work/$name.status"
}

names=()
running=0
while IFS='|' read -r name corpus; do
  [ -n "$name" ] || continue
  names+=("$name")
  run_one "$name" "$corpus" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done <"$manifest"
wait

failed=0
for name in "${names[@]}"; do
  echo "--- $name for ${seconds}s"
  grep -E 'stat::number_of_executed_units|Done|ERROR|SUMMARY' "$build/fuzz-work/$name.log" || true
  if [ -n "$(find "$build/fuzz-work" -maxdepth 1 \( -name "$name-crash-*" -o -name "$name-leak-*" \
    -o -name "$name-timeout-*" -o -name "$name-oom-*" \) -print -quit)" ]; then
    echo "$name found a fault" >&2
    failed=1
  elif [ "$(cat "$build/fuzz-work/$name.status")" != 0 ] || ! grep -q '^Done ' "$build/fuzz-work/$name.log"; then
    echo "$name did not finish its run (see $build/fuzz-work/$name.log)" >&2
    failed=1
  fi
done
exit "$failed"
