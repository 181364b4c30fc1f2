#!/usr/bin/env bash
# Builds Quorvel and runs every test: the suite without an audio server, the
# sound tests against a PulseAudio null sink, the whole suite again under
# AddressSanitizer + UndefinedBehaviorSanitizer, a short run of every fuzz
# target, the Qt-free libraries built for Windows and tested under Wine, and
# the Windows program built, installed and used under Wine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${QUORVEL_CI_DIR:-$root/build-ci}"
jobs="$(nproc)"
mkdir -p "$out"
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
start=$(date +%s)
step() { echo; echo "=== $* ($(( $(date +%s) - start )) s)"; }

step "build"
# The builds are the presets of CMakePresets.json, laid out under $out.
cmake -S "$root" --preset main -B "$out/main" >/dev/null
cmake --build "$out/main" -j"$jobs"
cmake --build "$out/main" --target medium >/dev/null

step "tests without an audio server"
"$root/scripts/pulse-null-sink.sh" stop >/dev/null 2>&1 || true
(cd "$out/main" && env -u PULSE_SERVER ctest --output-on-failure -j"$jobs" --timeout 600)

step "sound tests against a PulseAudio null sink"
if "$root/scripts/pulse-null-sink.sh" start; then
  (cd "$out/main" && QUORVEL_REQUIRE_AUDIO=1 ctest --output-on-failure -L sound --timeout 600) || { "$root/scripts/pulse-null-sink.sh" stop; exit 1; }
  "$root/scripts/pulse-null-sink.sh" stop
else
  echo "PulseAudio could not be started: sound tests against a real server were not run" >&2
  exit 1
fi

step "whole suite under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S "$root" --preset sanitizers -B "$out/asan" -DQUORVEL_EXTERNAL_LAYOUT="$out/main/bin" >/dev/null
cmake --build "$out/asan" -j"$jobs"
(cd "$out/asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$root/tests/support/lsan.supp" \
  env -u PULSE_SERVER ctest --output-on-failure -j"$jobs" --timeout 900 -LE nosan)

step "fuzz smoke run"
cmake -S "$root" --preset fuzz -B "$out/fuzz" >/dev/null
# Only the fuzz targets and the libraries they link; they run side by side.
mapfile -t fuzz_targets < <(cut -d'|' -f1 "$out/fuzz/fuzz/targets.txt" | grep .)
cmake --build "$out/fuzz" -j"$jobs" --target "${fuzz_targets[@]}"
"$root/scripts/fuzz.sh" "$out/fuzz" "${QUORVEL_FUZZ_SECONDS:-15}" "$jobs"

step "Qt-free libraries built with MinGW-w64 and tested under Wine"
"$root/scripts/windows-tests.sh" "$out" "$out/main"

step "the Windows program: its installation medium built, installed and used under Wine"
"$root/scripts/windows-program.sh" "$out/windows/medium" "$out/main" "$out/windows/program"
"$root/scripts/windows-e2e.sh" "$out/windows/medium" "$out/main" "$out/windows/e2e"

step "all tests passed"
