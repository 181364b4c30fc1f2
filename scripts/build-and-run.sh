#!/usr/bin/env bash
# Builds Quorvel with its generated installation data and starts it.
# Without a display it starts a virtual one (Xvfb, 800x600).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORVEL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
  # Xvfb writes the display's number once it takes connections.
  ready="$(mktemp)"
  Xvfb :98 -displayfd 3 -noreset -screen 0 800x600x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  for _ in $(seq 300); do [ -s "$ready" ] && break; sleep 0.1; done
  if [ ! -s "$ready" ]; then
    rm -f "$ready"
    echo "The virtual display :98 (Xvfb) did not start; is another one running there?" >&2
    exit 1
  fi
  rm -f "$ready"
  export DISPLAY=:98
  echo "No display found: Quorvel runs on the virtual display :98 (Xvfb)."
fi
cd "$build/bin"
exec ./Quorvel "$@"
