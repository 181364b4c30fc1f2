# Shared steps of the end-to-end tests: a virtual display, a fresh data
# folder and settings store, and the real program started on the generated
# installation.
set -euo pipefail
bin_dir="$1"
work="$(mktemp -d)"
export QUORVEL_DOCUMENTS_DIR="$work/docs" QUORVEL_SETTINGS_DIR="$work/settings"
export XDG_RUNTIME_DIR="$work/runtime"
# The single-instance socket lives in the temporary folder: a program
# running elsewhere on this machine must not answer for ours.
export TMPDIR="$work"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
data="$QUORVEL_DOCUMENTS_DIR/Tessarin/Quorvel/Daten"

# On a busy machine the display can take several seconds to come up.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
start_xvfb "$work/display" /dev/null || true
if ! xdpyinfo >/dev/null 2>&1; then echo "FAILED: Xvfb did not start" >&2; kill "$XVFB_PID" 2>/dev/null; rm -rf "$work"; exit 1; fi

cleanup() {
  pkill -f "$bin_dir/Quorvel" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAILED: $*" >&2; [ -n "${shots:-}" ] && echo "screenshots in $shots" >&2; exit 1; }

shots="${QUORVEL_E2E_SHOTS:-}"
shot() { if [ -n "$shots" ]; then mkdir -p "$shots"; import -window root "$shots/$1.png"; fi; }

start_program() {
  (cd "$bin_dir" && exec ./Quorvel "$@" >"$work/quorvel.log" 2>&1) &
  program_pid=$!
}

# Waits until a top-level window with the title exists.
wait_window() {
  for _ in $(seq 1 100); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; }

wait_exit() {
  for _ in $(seq 1 "${2:-150}"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
