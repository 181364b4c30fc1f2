#!/usr/bin/env bash
# The Windows program measured under Wine, beside the same figures on Linux:
#   - start time: Quorvel.exe, installed by Setup_Q.exe /S, from its start
#     to its title screen, against the Windows build of the bare Qt window
#     (bench/bare_window.cpp) started the same way from the same folder;
#     several rounds each, alternating, medians. Both are timed on Linux's
#     clock, from the moment wine is started to the moment the program's
#     line "quorvel-startup <event>" arrives on its standard error.
#   - sound: the Windows build of the sound bench plays the telephone and
#     sequence series through Wine's PulseAudio driver into a private null
#     sink; the Linux sound bench records and analyses it (--player), then
#     measures the Linux program the same way.
#
#   wine-measure.sh <Windows medium> <Windows program build> <Linux build> <work folder> [rounds]
#
# The medium comes from scripts/windows-program.sh; the Windows build must
# have quorvel_bench_barewindow and quorvel_bench_sound built, the Linux
# build quorvel_bench_sound. QUORVEL_MEASURE=start, =sound or =wine-sound
# (the Windows player only) runs a part.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
medium="$(cd "$1" && pwd)"
winbuild="$(cd "$2" && pwd)"
host="$(cd "$3" && pwd)"
work="$4"
rounds="${5:-7}"
what="${QUORVEL_MEASURE:-all}"
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
rm -rf "$work" && mkdir -p "$work"
work="$(cd "$work" && pwd)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

source "$root/scripts/xvfb.sh"
start_xvfb "$work/display" "$work/xvfb.log" || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT

"$wine" wineboot -i >/dev/null 2>&1 || true
"$wineserver" -p >/dev/null 2>&1 </dev/null &
# Sound through PulseAudio (the server is named by PULSE_SERVER).
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d pulse /f >/dev/null 2>&1
"$wine" "$medium/Setup_Q.exe" /S >/dev/null 2>&1 || { echo "FAILED: Setup_Q.exe /S" >&2; exit 1; }
home="$WINEPREFIX/drive_c/Program Files/Tessarin/Quorvel"
[ -f "$home/Quorvel.exe" ] || { echo "FAILED: Setup_Q.exe /S installed no Quorvel.exe" >&2; exit 1; }
# The benchmarks beside the installed program: the same DLLs, plugins and qt.conf.
cp "$winbuild/bench/quorvel_bench_barewindow.exe" "$winbuild/bench/quorvel_bench_sound.exe" "$home/"
x86_64-w64-mingw32-strip --strip-unneeded "$home/quorvel_bench_barewindow.exe" "$home/quorvel_bench_sound.exe"
echo "installed under Wine: $home ($(du -sh "$home" | cut -f1))"

if [ "$what" = all ] || [ "$what" = start ]; then
  echo
  echo "=== start time under Wine ($rounds rounds each, after one unmeasured start of each)"
  mkdir -p "$work/start"
  python3 - "$wine" "$home" "$work/start" "$rounds" <<'EOF'
import os, select, signal, subprocess, sys, time
wine, home, work, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])

def winpath(p):
    return "Z:" + p.replace("/", "\\")

def timed(exe, event, env, seen=None):
    """Seconds from starting exe under wine to the arrival of its
    'quorvel-startup <event>' line, or None after 60 s; seen gets the
    arrival of every event line on the way."""
    seen = {} if seen is None else seen
    t0 = time.monotonic()
    p = subprocess.Popen([wine, exe], cwd=home, env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
    buf, took = b"", None
    while took is None and time.monotonic() - t0 < 60:
        r, _, _ = select.select([p.stderr], [], [], 0.5)
        if not r:
            continue
        chunk = os.read(p.stderr.fileno(), 4096)
        now = time.monotonic()
        if not chunk:
            break
        buf += chunk
        for line in buf.split(b"\n")[:-1]:
            f = line.split()
            if len(f) >= 2 and f[0] == b"quorvel-startup":
                seen[f[1].decode()] = now - t0
                if f[1].decode() == event:
                    took = now - t0
        buf = buf.split(b"\n")[-1]
    os.killpg(p.pid, signal.SIGKILL)
    p.wait()
    # A moment for wineserver to let go of the killed process and its window.
    time.sleep(1.0)
    return took

bare, title, check = [], [], []
for r in range(rounds + 1):
    env = dict(os.environ)
    b = timed("quorvel_bench_barewindow.exe", "bare-shown", env)
    docs, settings = os.path.join(work, f"docs{r}"), os.path.join(work, f"settings{r}")
    os.makedirs(docs); os.makedirs(settings)
    env.update(QUORVEL_TRACE_STARTUP="1", QUORVEL_DOCUMENTS_DIR=winpath(docs), QUORVEL_SETTINGS_DIR=winpath(settings))
    seen = {}
    q = timed("Quorvel.exe", "title-shown", env, seen)
    c = seen["media-check-end"] - seen["media-check-begin"] if "media-check-end" in seen and "media-check-begin" in seen else None
    fmt = lambda x: "none" if x is None else f"{x * 1000:.0f} ms"
    print(f"{'warm-up' if r == 0 else 'round ' + str(r)}: bare window {fmt(b)}, Quorvel.exe title screen {fmt(q)} "
          f"(sound check in it {fmt(c)})", flush=True)
    if r > 0 and b is not None and q is not None:
        bare.append(b); title.append(q)
        if c is not None:
            check.append(c)
if not bare:
    print("FAILED: no complete round"); sys.exit(1)
med = lambda v: sorted(v)[len(v) // 2] if len(v) % 2 else (sorted(v)[len(v) // 2 - 1] + sorted(v)[len(v) // 2]) / 2
print(f"median of {len(bare)} rounds: bare Qt window {med(bare) * 1000:.0f} ms, Quorvel.exe title screen "
      f"{med(title) * 1000:.0f} ms ({med(title) / med(bare):.2f} x bare)"
      + (f", sound check {med(check) * 1000:.0f} ms" if check else ""))
sys.exit(0 if len(bare) == rounds else 1)
EOF
fi

if [ "$what" = all ] || [ "$what" = sound ] || [ "$what" = wine-sound ]; then
  echo
  echo "=== sound: the Windows player under Wine, through Wine's PulseAudio driver"
  QUORVEL_BENCH_RECORDING="$work/wine-recording.raw" "$host/bench/quorvel_bench_sound" "$home" --player "$wine" "$home/quorvel_bench_sound.exe" \
    'C:\Program Files\Tessarin\Quorvel' || true
fi
if [ "$what" = all ] || [ "$what" = sound ]; then
  echo
  echo "=== sound: the Linux program, the same analysis"
  QT_QPA_PLATFORM=offscreen "$host/bench/quorvel_bench_sound" "$host/bin"
fi
