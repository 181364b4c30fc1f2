#!/usr/bin/env bash
# Builds Quorvel with its generated installation data and starts it.
# Without a display it starts a virtual one (Xvfb, 800x600).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORVEL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :98 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
  export DISPLAY=:98
  sleep 0.5
  echo "No display found: Quorvel runs on the virtual display :98 (Xvfb)."
fi
cd "$build/bin"
exec ./Quorvel "$@"
