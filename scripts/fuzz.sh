#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a number of seconds each.
# ./scripts/fuzz.sh <fuzz build folder> [seconds]  (longer runs: give more seconds)
# The folder is a build of the preset "fuzz":
#   cmake --preset fuzz -B <folder> && cmake --build <folder>
set -euo pipefail
build="$1"
seconds="${2:-15}"
manifest="$build/fuzz/targets.txt"
if [ ! -s "$manifest" ]; then echo "no fuzz targets in $build/fuzz" >&2; exit 1; fi
while IFS='|' read -r name corpus; do
  [ -n "$name" ] || continue
  t="$build/fuzz/$name"
  work="$build/fuzz-work/$name"
  mkdir -p "$work"
  if [ -n "$corpus" ] && [ -d "$corpus" ]; then cp -n "$corpus"/* "$work"/ 2>/dev/null || true; fi
  echo "--- $name for ${seconds}s"
  "$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz-work/$name-" "$work" </dev/null 2>&1 \
    | grep -E 'stat::number_of_executed_units|Done|ERROR|SUMMARY' || true
  if ls "$build/fuzz-work/$name-"{crash,leak,timeout,oom}-* >/dev/null 2>&1; then echo "$name found a fault" >&2; exit 1; fi
done <"$manifest"
