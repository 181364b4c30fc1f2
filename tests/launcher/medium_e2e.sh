#!/bin/bash
# End to end from the installation medium, on a private X server, as an
# ordinary user (as root: "nobody") with a home of its own and no setting but
# the one that keeps the installer's windows off: the launcher offers
# installation, its button runs Setup_Q, which installs for the user alone;
# the launcher then offers to start, and its button starts Quorvel in the
# install directory, which finds its media through the user's settings store.
#   medium_e2e.sh <medium folder> <ini-value reader> [screenshot folder]
# Exit 77 (skipped) without Xvfb/xdotool or a complete medium.
set -u

MEDIUM=$1
INI=$2
SHOTS=${3:-}
skip() {
    echo "skipped: $*"
    exit 77
}
for tool in Xvfb xdotool; do command -v $tool >/dev/null || skip "needs $tool"; done
for f in QuorvelAutostart Setup_Q Autostart.bmp Quorvel std.cfg bmp.cfg BMP WAV HLP; do
    [ -e "$MEDIUM/$f" ] || skip "$MEDIUM/$f missing (build the target medium)"
done

T=$(mktemp -d "${TMPDIR:-/tmp}/medium_e2e.XXXXXX")
XVFB_PID=
PROGRAM_PID=
cleanup() {
    [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$T"
}
trap cleanup EXIT

failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok   - $what"; else
        echo "FAIL - $what"
        failures=$((failures + 1))
    fi
}
shot() {
    [ -n "$SHOTS" ] || return 0
    mkdir -p "$SHOTS"
    command -v import >/dev/null && import -window root "$SHOTS/$1.png"
}
wait_for() { # seconds, command...
    local deadline=$((SECONDS + $1))
    shift
    while [ "$SECONDS" -lt "$deadline" ]; do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# On a busy machine the display can take several seconds to come up.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
start_xvfb "$T/display" "$T/xvfb.log" || true
wait_for 10 xdotool getmouselocation >/dev/null 2>&1 || {
    echo "FAIL - Xvfb did not start"
    exit 1
}

U="$T/home"
STORE="$U/.config"
QUORVEL_PREFIX="$U/.local/share/Quorvel"
DOCUMENTS="$U/Documents"
mkdir -p "$U" "$T/runtime" "$T/tmp"
chmod 700 "$T/runtime"
chmod 755 "$T"
# The medium as the user sees it: a copy the user can read.
cp -a "$MEDIUM" "$T/medium"
MEDIUM="$T/medium"
as_user=()
if [ "$(id -u)" = 0 ]; then
    chown -R 65534:65534 "$U" "$T/runtime" "$T/tmp"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# The program's single-instance socket lives in the temporary folder: a
# folder of our own keeps other runs on this machine from answering it.
user_env=(env -i HOME="$U" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$T/runtime"
    TMPDIR="$T/tmp" QUORVEL_SETUP_QUIET=1)

# Starts the launcher from the medium; prints its pid and window.
start_launcher() {
    (cd "$MEDIUM" && exec "${as_user[@]}" "${user_env[@]}" ./QuorvelAutostart) >"$T/launcher.log" 2>&1 &
    LAUNCHER_PID=$!
    LAUNCHER_WINDOW=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$LAUNCHER_PID" --name '^Quorvel$' | head -n 1)
    [ -n "$LAUNCHER_WINDOW" ]
}
# Clicks the main button of the launcher window.
click_main_button() {
    eval "$(xdotool getwindowgeometry --shell "$LAUNCHER_WINDOW")"
    xdotool mousemove $((X + 138 + 40)) $((Y + 216 + 12)) click 1
}
process_gone() { ! kill -0 "$1" 2>/dev/null; }

echo "# nothing installed: the launcher installs"
check "launcher window shown" start_launcher
eval "$(xdotool getwindowgeometry --shell "$LAUNCHER_WINDOW")"
check "window is 503 x 247 and centred" [ "$WIDTH x $HEIGHT at $X,$Y" = "503 x 247 at 148,176" ]
sleep 0.5
shot 1-launcher-install
click_main_button
check "launcher ends after the click" wait_for 10 process_gone "$LAUNCHER_PID"
check "Setup_Q installed the program" wait_for 30 test -x "$QUORVEL_PREFIX/Quorvel"
check "launcher key written in the user's settings" wait_for 10 test -f "$STORE/Tessarin/Quorvel.conf"
check "launcher key names the prefix" [ "$("$INI" "$STORE/Tessarin/Quorvel.conf" Path)" = "$QUORVEL_PREFIX" ]
check "program key names the media" [ "$("$INI" "$STORE/Tessarin/QuorvelHome.conf" Wav)" = "$QUORVEL_PREFIX/WAV" ]
check "menu entry for the user" wait_for 10 test -f "$U/.local/share/applications/quorvel.desktop"
check "installed program stripped" bash -c '! readelf -S "$0" | grep -q " \.symtab "' "$QUORVEL_PREFIX/Quorvel"

# The media move out of the install directory and the program's key follows
# them: reaching the door screen then shows the program took its media from
# the settings store, not from the folders below its current directory.
MEDIA="$T/Medien"
mkdir -p "$MEDIA"
for d in BMP WAV HLP; do mv "$QUORVEL_PREFIX/$d" "$MEDIA/$d"; done
printf '[General]\nPath="%s"\nWav="%s"\nBmp="%s"\nHlp="%s"\n' \
    "$QUORVEL_PREFIX" "$MEDIA/WAV" "$MEDIA/BMP" "$MEDIA/HLP" >"$STORE/Tessarin/QuorvelHome.conf"

echo "# installed: the launcher starts Quorvel in its install directory"
check "launcher window shown again" start_launcher
sleep 0.5
shot 2-launcher-start
click_main_button
check "launcher ends after the click" wait_for 10 process_gone "$LAUNCHER_PID"
find_program() {
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/exe" 2>/dev/null)" = "$QUORVEL_PREFIX/Quorvel" ] && { PROGRAM_PID=${p#/proc/}; return 0; }
    done
    return 1
}
check "Quorvel runs from the install directory" wait_for 10 find_program
if [ -n "$PROGRAM_PID" ]; then
    check "its current directory is the install directory" \
        [ "$(readlink "/proc/$PROGRAM_PID/cwd")" = "$QUORVEL_PREFIX" ]
    # The media check comes first, then the title screen; the door screen
    # ("Eintritt zum Programm") appears only when every media file was found
    # where the settings store says.
    door_screen() {
        [ -n "$(timeout 2 xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name '^Eintritt zum Programm$' 2>/dev/null)" ]
    }
    check "Quorvel reaches its door screen" wait_for "${QUORVEL_E2E_TIMEOUT:-60}" door_screen
    sleep 1
    check "its data directory is in the documents folder, not the install directory" \
        test -d "$DOCUMENTS/Tessarin/Quorvel/Daten"
    shot 3-quorvel
fi

echo "# uninstalled again: the launcher offers installation, Beenden starts nothing"
if [ -n "$PROGRAM_PID" ]; then
    kill "$PROGRAM_PID" 2>/dev/null
    wait_for 10 process_gone "$PROGRAM_PID"
    PROGRAM_PID=
fi
check "uninstall with the installed Setup_Q" "${as_user[@]}" "${user_env[@]}" "$QUORVEL_PREFIX/Setup_Q" --uninstall
check "launcher key removed" test ! -e "$STORE/Tessarin/Quorvel.conf"
check "menu entry removed" test ! -e "$U/.local/share/applications/quorvel.desktop"
check "detectives' data folder kept" test -d "$DOCUMENTS/Tessarin/Quorvel/Daten"
check "launcher window shown a third time" start_launcher
sleep 0.5
shot 4-launcher-after-uninstall
eval "$(xdotool getwindowgeometry --shell "$LAUNCHER_WINDOW")"
xdotool mousemove $((X + 285 + 40)) $((Y + 216 + 12)) click 1
check "Beenden ends the launcher" wait_for 10 process_gone "$LAUNCHER_PID"
sleep 1
not_reinstalled() { [ ! -e "$QUORVEL_PREFIX/Quorvel" ] && [ ! -e "$STORE/Tessarin/Quorvel.conf" ]; }
check "and started no installer" not_reinstalled

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
