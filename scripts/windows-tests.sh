#!/usr/bin/env bash
# Builds the Qt-free libraries' tests for 64-bit Windows with MinGW-w64 and
# runs them under Wine in a fresh prefix; then compares the files the Linux
# build (host build folder) and the Windows build write, and runs the
# Windows installer.
# The tests are built in the Windows program's build folder (the one
# scripts/windows-program.sh uses next), so the libraries are compiled once
# for both; like the program they use the shared MinGW runtime, which Wine
# finds through WINEPATH.
# windows-tests.sh <output folder> <host build folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-ci}/windows"
host="${2:-$root/build-ci/main}"
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
build="$out/program"

cmake -S "$root" --preset windows-program -B "$build" -DQUORVEL_TESTS=ON -DQUORVEL_GUI_TESTS=OFF \
  -DQUORVEL_EXTERNAL_LAYOUT="$host/bin" >/dev/null
cmake --build "$build" -j"$(nproc)" --target tests/all

winpath() { printf 'Z:%s' "$(echo "$1" | tr / '\\')"; }
gcclib="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
export WINEPATH="$(winpath "$gcclib");$(winpath /usr/x86_64-w64-mingw32/lib)"
export WINEPREFIX="$out/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
"$wineserver" -k 2>/dev/null || true
"$wine" wineboot -i >/dev/null 2>&1 || true
"$wineserver" -p >/dev/null 2>&1 </dev/null &

key='HKLM\Software\Tessarin\QuorvelHome'
long=$(printf 'X%.0s' $(seq 1 300))
"$wine" reg add "$key" /v Path /t REG_SZ /d 'C:\Programme\Quorvel' /f >/dev/null 2>&1
"$wine" reg add "$key" /v Wav /t REG_SZ /d 'D:\Media\WAV' /f >/dev/null 2>&1
"$wine" reg add "$key" /v Bmp /t REG_SZ /d 'D:\Media\BMP\' /f >/dev/null 2>&1
"$wine" reg add "$key" /v Hlp /t REG_SZ /d "$long" /f >/dev/null 2>&1
"$wine" reg add 'HKLM\Software\Tessarin\Quorvel' /v Path /t REG_SZ /d 'C:\Programme\Quorvel' /f >/dev/null 2>&1

status=0
for test in "$build"/tests/*_tests*.exe "$build"/tests/*_test.exe; do
  [ -f "$test" ] || continue
  echo "--- under Wine: $(basename "$test")"
  log="$out/$(basename "$test").log"
  if (cd "$build/tests" && QUORVEL_REGISTRY_WRITTEN=1 "$wine" "$test" >"$log" 2>&1); then :; else status=1; fi
  tr -d '\r' <"$log" | grep -E '^\[ *(PASSED|FAILED|SKIPPED) *\]|^\[==========\]|Failure' || true
done

# The Windows installer, run: silent install, registry, start menu, uninstall.
echo "--- under Wine: Setup_Q.exe (stand-in payload)"
"$root/tests/launcher/nsis_wine_test.sh" "$root/packaging" "$WINEPREFIX" || status=1

cmake --build "$host" --target compat_scenario >/dev/null
"$root/scripts/compare-windows-files.sh" "$build" "$wine" "$host" || status=1
"$wineserver" -k 2>/dev/null || true
exit $status
