#!/bin/bash
# The Debian package: built with CPack from the laid-out installation, then
# installed and removed with dpkg inside a private mount namespace (own /opt,
# /etc/xdg, /usr/share/applications and a copy of dpkg's database), so the
# machine itself is never changed.
# With Xvfb and xdotool the installed program is also started and must reach
# its door screen, finding its media through the entries the package wrote.
#   deb_package_test.sh <build folder> <packaged installation> <ini-value reader>
# Exit 77 (skipped) without root, mount namespaces, or a complete build.
set -u

BUILD=$1
LAYOUT=$2
INI=$3
skip() {
    echo "skipped: $*"
    exit 77
}

[ "$(id -u)" = 0 ] || skip "needs root for dpkg"
command -v dpkg >/dev/null && command -v unshare >/dev/null || skip "needs dpkg and unshare"
unshare -m true 2>/dev/null || skip "mount namespaces not available"
for f in Quorvel libquorvel_media.so std.cfg bmp.cfg credits.txt BMP WAV HLP; do
    [ -e "$LAYOUT/$f" ] || skip "$LAYOUT/$f not built yet"
done

T=$(mktemp -d "${TMPDIR:-/tmp}/deb_test.XXXXXX")
trap 'rm -rf "$T"' EXIT

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$T/pkg" >"$T/cpack.log" 2>&1 || {
    cat "$T/cpack.log"
    echo "FAIL - cpack"
    exit 1
}
DEB=$(ls "$T"/pkg/quorvel_*.deb)

failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok   - $what"; else
        echo "FAIL - $what"
        failures=$((failures + 1))
    fi
}
field() { dpkg-deb -f "$DEB" "$1"; }
depends_on() { field Depends | tr ',' '\n' | sed 's/^ *//' | grep -q "^$1\b"; }

for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6multimedia6 qt6-qpa-plugins; do
    check "depends on $lib" depends_on "$lib"
done
check "maintainer scripts present" bash -c 'dpkg-deb --ctrl-tarfile "$0" | tar -t | grep postinst >/dev/null && dpkg-deb --ctrl-tarfile "$0" | tar -t | grep prerm >/dev/null' "$DEB"
check "program in /opt/quorvel" bash -c 'dpkg-deb -c "$0" | grep " ./opt/quorvel/Quorvel$" >/dev/null' "$DEB"
check "sound module beside the program" bash -c 'dpkg-deb -c "$0" | grep " ./opt/quorvel/libquorvel_media.so$" >/dev/null' "$DEB"
for d in BMP WAV HLP; do
    n_built=$(find "$LAYOUT/$d" -type f | wc -l)
    n_pkg=$(dpkg-deb -c "$DEB" | grep -c " ./opt/quorvel/$d/[^ ]*[^/]$")
    check "all $n_built files of $d packaged" [ "$n_built" = "$n_pkg" ]
done

# Inside the namespace: install, look, remove, look again. Results come back
# as "ok"/"FAIL" lines on stdout.
store_before=$(ls -la /etc/xdg/Tessarin 2>&1)
opt_before=$([ -e /opt/quorvel ] && echo yes)
mkdir -p "$T/dpkg" "$T/data"
cp -a /var/lib/dpkg/. "$T/dpkg/"
printf 'user' >"$T/data/user.lst"
unshare -m bash -s "$DEB" "$INI" "$T" "$(dirname "$0")/../../scripts/xvfb.sh" >"$T/inside.log" 2>&1 <<'INSIDE'
set -u
DEB=$1 INI=$2 T=$3 XVFB_HELPER=$4
mount --make-rprivate /
for d in /opt /etc/xdg /usr/share/applications; do mount -t tmpfs tmpfs "$d"; done
mount --bind "$T/dpkg" /var/lib/dpkg
say() { if eval "$2"; then echo "ok   - $1"; else echo "FAIL - $1"; fi; }
dpkg --log=/dev/null -i "$DEB" >/dev/null 2>&1; echo "dpkg -i exit $?"
say "installed program" '[ -x /opt/quorvel/Quorvel ]'
say "installed media" '[ -d /opt/quorvel/BMP ] && [ -d /opt/quorvel/WAV ] && [ -d /opt/quorvel/HLP ]'
say "program key Path" '[ "$("$INI" /etc/xdg/Tessarin/QuorvelHome.conf Path)" = /opt/quorvel ]'
say "program key Wav" '[ "$("$INI" /etc/xdg/Tessarin/QuorvelHome.conf Wav)" = /opt/quorvel/WAV ]'
say "program key Bmp" '[ "$("$INI" /etc/xdg/Tessarin/QuorvelHome.conf Bmp)" = /opt/quorvel/BMP ]'
say "program key Hlp" '[ "$("$INI" /etc/xdg/Tessarin/QuorvelHome.conf Hlp)" = /opt/quorvel/HLP ]'
say "launcher key Path" '[ "$("$INI" /etc/xdg/Tessarin/Quorvel.conf Path)" = /opt/quorvel ]'
say "desktop entry" '[ -f /usr/share/applications/quorvel.desktop ]'
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    # On a busy machine the display can take several seconds to come up.
    source "$XVFB_HELPER"
    start_xvfb "$T/display" "$T/xvfb.log"
    say "virtual display started" '[ -s "$T/display" ] && xdotool getmouselocation >/dev/null 2>&1'
    # Only the package's own entries in /etc/xdg tell the program where its media are.
    unset QUORVEL_SETTINGS_DIR XDG_CONFIG_DIRS QT_QPA_PLATFORM
    mkdir -p "$T/tmp" "$T/runtime" "$T/docs"
    chmod 700 "$T/runtime"
    # A program that could not reach the display (seen once in a while on a
    # loaded machine) is started again, at most three times in all; any other
    # end of the program is a failure at once.
    door=
    for attempt in 1 2 3; do
        (cd / && TMPDIR="$T/tmp" XDG_RUNTIME_DIR="$T/runtime" QUORVEL_DOCUMENTS_DIR="$T/docs" \
            exec /opt/quorvel/Quorvel) >"$T/program.log" 2>&1 &
        PROGRAM=$!
        for _ in $(seq 600); do
            door=$(xdotool search --all --onlyvisible --pid "$PROGRAM" --name '^Eintritt zum Programm$' 2>/dev/null)
            [ -n "$door" ] && break
            kill -0 "$PROGRAM" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$door" ] && break
        grep -q "could not connect to display" "$T/program.log" || break
        echo "note - attempt $attempt: the program could not connect to $DISPLAY; the display answers: $(xdotool getmouselocation 2>&1)"
        sleep 1
    done
    say "installed program reaches its door screen" '[ -n "$door" ]'
    [ -n "$door" ] || {
        echo "--- program output:"
        tail -n 20 "$T/program.log"
        echo "--- Xvfb output:"
        tail -n 20 "$T/xvfb.log"
    }
    kill "$PROGRAM" "$XVFB_PID" 2>/dev/null
    wait "$PROGRAM" "$XVFB_PID" 2>/dev/null
fi
dpkg --log=/dev/null -r quorvel >/dev/null 2>&1; echo "dpkg -r exit $?"
say "program removed" '[ ! -e /opt/quorvel ]'
say "entries removed" '[ ! -e /etc/xdg/Tessarin ]'
say "data folder untouched" '[ "$(cat "$T/data/user.lst")" = user ]'
INSIDE
cat "$T/inside.log"
check "dpkg -i succeeded" grep -q "^dpkg -i exit 0$" "$T/inside.log"
check "dpkg -r succeeded" grep -q "^dpkg -r exit 0$" "$T/inside.log"
check "every check inside ran and passed" bash -c '! grep -q "^FAIL" "$0" && grep -q "^ok   - data folder untouched$" "$0"' "$T/inside.log"
check "machine's own store unchanged" [ "$store_before" = "$(ls -la /etc/xdg/Tessarin 2>&1)" ]
check "machine's own /opt unchanged" [ ! -e /opt/quorvel ] || [ "$opt_before" = yes ]

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
