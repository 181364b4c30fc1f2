#!/usr/bin/env bash
# Builds Quorvel with its generated installation data and starts it.
# Without a display it starts a virtual one (Xvfb, 800x600).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORVEL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
  source "$root/scripts/xvfb.sh"
  ready="$(mktemp)"
  if ! start_xvfb "$ready" /dev/null 98; then
    rm -f "$ready"
    echo "The virtual display :98 (Xvfb) did not start; is another one running there?" >&2
    exit 1
  fi
  rm -f "$ready"
  echo "No display found: Quorvel runs on the virtual display :98 (Xvfb)."
fi
cd "$build/bin"
exec ./Quorvel "$@"
