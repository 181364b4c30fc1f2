#!/usr/bin/env bash
# The Windows program as a user meets it, under Wine on a virtual display,
# in a fresh prefix: Setup_Q.exe /S from the medium, QuorvelAutostart.exe
# starts the installed Quorvel.exe, title, door screen; then, in the test
# run ("tl"), a new detective, a series in each work area (words, pictures,
# telephone, sequence), the daily results, an export through the save
# dialog, closing. The detectives' files in the common documents folder are
# compared with what the Linux program writes for the same clicks, all bytes
# but the dates and times. Last, the program is killed during a run
# (taskkill /F) and the next login completes the lost series from the
# journal. Screenshots go to <work>/shots.
#   windows-e2e.sh <Windows medium (scripts/windows-program.sh)> <Linux build> <work folder>
# QUORVEL_WINE_SERIES=0 stops after the door screen.
#
# Every click waits for what it needs on the screen (scripts/screen-wait.py,
# one process for the whole run that looks at the windows shown and the
# pixels), never for a fixed time; every wait is bounded and fails with a
# screenshot. Keys are pressed and released with a pause between: Wine drops
# a Return whose press and release arrive together.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
medium="$(cd "$1" && pwd)"
host="$(cd "$2" && pwd)"
work="$3"
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
rm -rf "$work" && mkdir -p "$work/shots"
work="$(cd "$work" && pwd)"
shots="$work/shots"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Both programs draw the same words.
export QUORVEL_RANDOM_START=1
# The Linux program shows its windows on the virtual display, whatever the
# test command set for the unit tests.
unset QT_QPA_PLATFORM
start=$(date +%s)

source "$root/scripts/xvfb.sh"
start_xvfb "$work/display" "$work/xvfb.log" || { echo "FAILED: Xvfb did not start: no display for Wine" >&2; exit 1; }
source "$root/scripts/screen-watch.sh"
start_screen_watch "$work"
cleanup() {
  stop_screen_watch
  "$wineserver" -k 2>/dev/null || true
  [ -n "${linux_pid:-}" ] && kill "$linux_pid" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
fail() { shot "zz-failed"; echo "FAILED: $*" >&2; echo "screenshots in $shots, the waits in $work/screen-wait.log" >&2; exit 1; }
shot() { import -window root "$shots/$1.png" 2>/dev/null || true; }
wait_s="${QUORVEL_WINE_WAIT:-90}"
step=
# await MODE X Y [COLOUR] [TITLE]: waits until the page of the next click is
# up (MODE win: another window, px: other pixels, same: the page as it is),
# X,Y painted (in COLOUR, comma-separated choices, "-" not black, "any"), a
# window of TITLE (a regular expression) shown; 90 s at most.
await() {
  step="$1 $2,$3${5:+ $5}"
  sw ready "$2" "$3" "${4:--}" "$wait_s" "$1" ${5:+"$5"} || fail "$phase: no page for the click at $2,$3"
}
tap() { xdotool mousemove "$1" "$2" click 1; }
go() { await "$@"; tap "$2" "$3"; }
press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
wait_exit() {
  for _ in $(seq 1 "${2:-300}"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
wait_no_quorvel_exe() {
  for _ in $(seq 1 "${1:-300}"); do pgrep -f '[\/]Quorvel\.exe' >/dev/null || return 0; sleep 0.1; done
  return 1
}

phase="Wine prefix"
# A German Windows PC: Wine takes its language (its dialogs) and the
# system's date and number formats, which the program follows, from the
# locale. Wine alone runs in it; the Linux program keeps the locale given.
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' ||
  fail "no German locale de_DE.UTF-8 for Wine (scripts/install-packages.sh generates it)"
printf '#!/bin/sh\nLANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 exec "%s" "$@"\n' "$wine" >"$work/wine-de"
chmod +x "$work/wine-de"
wine="$work/wine-de"
"$wine" wineboot -i >/dev/null 2>&1 || true
"$wineserver" -p >/dev/null 2>&1 </dev/null &
c="$WINEPREFIX/drive_c"
# Wine's own Tahoma, its font for dialogs and messages (Debian's fonts-wine),
# in the prefix's font folder, where this Wine looks for it: without it the
# system font falls back to the first font Wine knows, a thin Comic Neue.
# Marlett draws the symbols of the title bars' buttons (without it the close
# box shows an "r").
for f in tahoma.ttf tahomabd.ttf marlett.ttf; do
  cp /usr/share/wine/fonts/$f "$c/windows/Fonts/" 2>/dev/null ||
    fail "no /usr/share/wine/fonts/$f (package fonts-wine, scripts/install-packages.sh installs it)"
done
home="$c/Program Files/Tessarin/Quorvel"
win_data="$c/users/Public/Documents/Tessarin/Quorvel/Daten"
echo "--- Wine prefix ready after $(( $(date +%s) - start )) s"
# There is no window manager on the virtual display: Wine would wait for one
# 2 s at each window it shows or hides (for a WM_STATE nobody sets) unless
# it maps its windows itself.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || fail "Wine's X11 driver settings could not be written"

# 1. Installing from the medium, silently.
"$wine" "$medium/Setup_Q.exe" /S >/dev/null 2>&1 || fail "Setup_Q.exe /S failed"
[ -f "$home/Quorvel.exe" ] || fail "Setup_Q.exe /S installed no Quorvel.exe"
[ -f "$home/quorvel_media.dll" ] || fail "the sound module was not installed"
echo "--- installed after $(( $(date +%s) - start )) s"

# 2. The launcher finds the installation and starts the program.
phase="launcher"
(cd "$medium" && "$wine" QuorvelAutostart.exe >"$work/autostart.log" 2>&1) &
shown '^Quorvel$' || fail "the launcher's window did not appear"
# The program's main window bears the same title: the launcher's is known
# by its id.
launcher_win=$(xdotool search --onlyvisible --name '^Quorvel$' | head -n1)
await any 400 300 any
shot 01-autostart
press Return               # "&Starten" is the default button
launched=$(date +%s%N)
# The title screen ends on a click; the door screen follows.
phase="title screen"
for _ in $(seq 1 900); do
  xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null | grep -qx "$launcher_win" || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null | grep -qx "$launcher_win" && fail "the launcher's window stayed"
shown '^Tessarin$' || { pgrep -f '[\/]Quorvel\.exe' >/dev/null || fail "the launcher did not start Quorvel.exe"; fail "no title screen"; }
shot 02-title
# The title screen ends by itself; a click meant for it could reach the
# door screen that follows.
phase="door screen"
await px 195 340 fcfaee '^Eintritt zum Programm$'
echo "--- launcher to door screen: $(( ($(date +%s%N) - launched) / 1000000 )) ms"
shot 03-door
if [ "${QUORVEL_WINE_SERIES:-1}" = 0 ]; then
  "$wineserver" -k 2>/dev/null || true
  echo "Windows program under Wine: installed, started by the launcher, door screen shown in $(( $(date +%s) - start )) s"
  exit 0
fi
press Escape
await win 400 300 - '^$|^Tessarin$'
shot 04-door-escape-question
press Return               # "Ja": the program ends without a login
wait_no_quorvel_exe 600 || { pgrep -af '[\/]Quorvel\.exe' >&2; fail "Quorvel.exe did not end from the door screen"; }

# 3. The same series on Windows and on Linux, with the same clicks. Where
# the two differ in layout, the door screen's name tags, the place is named.
# Type a name into the question for a new detective and take it.
new_detective() { # prefix name
  phase="$1 name question"
  shown '^Neuer Detektiv:$' || fail "$1: the name question did not open"
  await same 400 300 -
  # Without a window manager a new window does not take the keyboard by
  # itself under Wine: give it the focus before typing.
  xdotool search --onlyvisible --name '^Neuer Detektiv:$' windowfocus --sync
  local before
  sw sum 0 0 800 600 || fail "$1: the screen cannot be read"
  before=$answer
  xdotool type --delay 60 "$2"
  sw differs "$before" 0 0 800 600 60 || fail "$1: the typed name does not show"
  await px 400 300 any
  shot "$1-09-name"
  press Return
  hidden '^Neuer Detektiv:$' || fail "$1: the name was not taken"
}

# The start page of a chain: intro, mode, level and the series window up to
# its start panel. Keep-track: intro, level "2 Übungen", two intros.
keeptrack_chain() { # prefix door-x
  phase="$1 door $2"
  go any "$2" 300 any '^Quorvel Anna$'
  go win 530 576 d7faf0 '^(?!Quorvel Anna$).'
  go win 299 388 142846
  await px 299 388 ffffff
  go same 530 576 d7faf0
  go win 530 576 d7faf0 '^Quorvel: Einleitung$'
  go win 530 576 d7faf0 '^Quorvel: Einleitung$'
  await win 200 520 d7faf0 '^Nachrichtenzentale$'
}
# Two exercises: the presentation, the query (first item), "Weiter".
keeptrack_series() { # prefix area answer-x answer-y
  keeptrack_chain "$1" "$2"
  shot "$1-1$3-start"
  for exercise in 1 2; do
    phase="$1 door $2 exercise $exercise"
    go same 200 520 d7faf0,eafff9
    await win "$4" "$5" - '^ $'
    shot "$1-1$3-query-$exercise"
    tap "$4" "$5"
    go px 565 576 d7faf0
  done
  phase="$1 door $2 graph"
  await win 549 580 - '^Ergebnisse$'
  shot "$1-1$3-graph"
  tap 549 580
  hidden '^Ergebnisse$' || fail "$1: the result graph stayed"
}
# Span chains: intro, mode "Sehen", level "2 Übungen".
span_chain() { # prefix door-x
  phase="$1 door $2"
  go any "$2" 300 any '^Quorvel Anna$'
  go win 575 576 - '^(?!Quorvel Anna$).'
  go win 167 286 142846 '^Art der Übung$'
  await px 167 286 ffffff
  go same 575 576
  go win 266 392 142846 '^ $'
  await px 266 392 ffffff
  go same 575 576
}
telephone_series() { # prefix
  span_chain "$1" 490
  await win 200 520 d7faf0 '^ $'
  shot "$1-14-tele-start"
  tap 200 520
  for trial in 1 2; do
    phase="$1 telephone trial $trial"
    # Without an audio device the window says so before each trial.
    await win 400 300 - '^$|^Tessarin$'
    shot "$1-14-tele-sound-message-$trial"
    press Return
    hidden '^Tessarin$' || fail "$1: the sound message stayed"
    await px 482 401 000080 '^ $'
    sw stable 0 0 800 100 1 60 || fail "$1: the number display does not rest"
    [ "$trial" = 1 ] && shot "$1-14-tele-dial"
    for digit in 1 2 3; do
      local before
      sw sum 0 0 800 100 || fail "$1: the screen cannot be read"
      before=$answer
      tap 482 401
      sw differs "$before" 0 0 800 100 60 || fail "$1: the dialled digit $digit does not show"
      sw stable 0 0 800 100 0.3 60 || fail "$1: the number display does not rest"
    done
  done
  phase="$1 telephone graph"
  await win 549 580 - '^Ergebnisse$'
  shot "$1-14-tele-graph"
  tap 549 580
  hidden '^Ergebnisse$' || fail "$1: the result graph stayed"
}
sequence_series() { # prefix
  span_chain "$1" 670
  await win 200 520 d7faf0 '^Memo-Protokoll$'
  for trial in 1 2; do
    phase="$1 sequence trial $trial"
    go same 200 520 d7faf0,eafff9
    # The test run names the solution.
    await win 400 300 - '^Quorvel$'
    shot "$1-15-memo-$trial"
    press Return
    hidden '^Quorvel$' || fail "$1: the solution's note stayed"
    go px 662 474 -
    await px 200 520 d7faf0,eafff9
  done
  phase="$1 sequence graph"
  tap 200 520                # "Beenden"
  await win 549 580 - '^Ergebnisse$'
  shot "$1-15-memo-graph"
  tap 549 580
  hidden '^Ergebnisse$' || fail "$1: the result graph stayed"
}
daily_and_export() { # prefix
  phase="$1 daily results"
  go any 250 580 any '^Quorvel Anna$'
  await win 708 580 - '^aktuelle Ergebnisse$'
  shot "$1-16-daily"
  tap 708 580
  hidden '^aktuelle Ergebnisse$' || fail "$1: the daily results stayed"
  phase="$1 export"
  go any 546 580 any '^Quorvel Anna$'
  go win 650 580 - '^Daten exportieren$'
  # The save dialog proposes the detective's name in the data folder.
  sw windows '^Daten exportieren$' ge 2 "$wait_s" || fail "$1: no save dialog"
  await px 400 300 any
  shot "$1-16-save-dialog"
  press Return
  sw windows '^Daten exportieren$' le 1 "$wait_s" || fail "$1: the save dialog stayed"
  go win 400 580 - '^Daten exportieren$'      # "&Zurück"
  hidden '^Daten exportieren$' || fail "$1: the export window stayed"
}

series() { # prefix tag-x tag-y tag-colour (the new detective's name tag)
  phase="$1 start"
  sw reset || fail "the screen watcher does not answer"
  phase="$1 door screen"
  go px "$2" "$3" "$4" '^Eintritt zum Programm$'
  new_detective "$1" Anna
  shown '^Quorvel Anna$' || fail "$1: the main window did not open"
  shot "$1-10-main"
  keeptrack_series "$1" 130 1 300 188
  keeptrack_series "$1" 310 2 237 187
  telephone_series "$1"
  sequence_series "$1"
  daily_and_export "$1"
  phase="$1 closing"
  go any 400 523 any '^Quorvel Anna$'   # Exit: results written, credits
  await px 400 300 any
  shot "$1-17-credits"
}

series_start=$(date +%s)
(cd "$home" && exec "$wine" Quorvel.exe tl >"$work/quorvel-win.log" 2>&1) &
win_pid=$!
series win 195 340 fcfaee
wait_exit "$win_pid" 900 || { shot win-18-not-ended; fail "Quorvel.exe did not end after Exit"; }
win_time=$(( $(date +%s) - series_start ))
echo "--- the series on Windows: $win_time s"

series_start=$(date +%s)
linux_docs="$work/linux-docs"
# The Linux program runs as a German user's too: the export writes numbers
# and dates in the user's own format, as the Windows program under Wine's
# German locale does.
(cd "$host/bin" && QUORVEL_DOCUMENTS_DIR="$linux_docs" QUORVEL_SETTINGS_DIR="$work/linux-settings" \
  LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 TMPDIR="$work" exec ./Quorvel tl >"$work/quorvel-linux.log" 2>&1) &
linux_pid=$!
series linux 195 340 fcfaee
wait_exit "$linux_pid" 300 || fail "the Linux program did not end after Exit"
linux_pid=
echo "--- the series on Linux: $(( $(date +%s) - series_start )) s"

[ -f "$win_data/Anna.mnu" ] || fail "no detective file Anna.mnu in the common documents folder ($win_data)"
python3 "$root/scripts/compare-detective-files.py" "$linux_docs/Tessarin/Quorvel/Daten" "$win_data" ||
  fail "the Windows program wrote other files than the Linux program"

# 4. Killed during a run: the finished series waits in the journal and the
# next login writes it.
kill_start=$(date +%s)
month=$(date +_%y_%m)
record="$win_data/AnnaWS$month.dat"
size_of() { [ -f "$1" ] && stat -c %s "$1" || echo 0; }
before=$(size_of "$record")
[ "$before" = 26 ] || fail "the word record file holds $before bytes before the kill"
login_anna() { # prefix
  phase="$1 start"
  sw reset || fail "the screen watcher does not answer"
  (cd "$home" && exec "$wine" Quorvel.exe tl >>"$work/quorvel-win.log" 2>&1) &
  win_pid=$!
  phase="$1 door screen"
  go px 195 340 fcfaee '^Eintritt zum Programm$'   # key 1: Anna
}
login_anna kill
shown '^Quorvel Anna$' || fail "kill: the main window did not open"
keeptrack_series kill 130 1 300 188
[ -f "$win_data/Anna.jnl" ] || fail "no journal after the finished series"
"$wine" taskkill /F /IM Quorvel.exe >"$work/taskkill.log" 2>&1 || fail "taskkill /F failed: $(cat "$work/taskkill.log")"
wait_exit "$win_pid" 300 || fail "Quorvel.exe did not end on taskkill /F"
[ "$(size_of "$record")" = 26 ] || fail "the killed run wrote $(size_of "$record") bytes"
[ -f "$win_data/Anna.jnl" ] || fail "the journal is gone after the kill"

login_anna recovered
# The note about the interrupted run.
await win 400 300 - '^$|^Tessarin$'
shot recovered-note
[ "$(size_of "$record")" = 52 ] || fail "after the login the record file holds $(size_of "$record") bytes, not two records"
[ ! -f "$win_data/Anna.jnl" ] || fail "the journal stayed after it was completed"
press Return
phase="recovered closing"
go any 400 523 any '^Quorvel Anna$'
wait_exit "$win_pid" 900 || { shot recovered-not-ended; fail "Quorvel.exe did not end after Exit"; }
[ "$(size_of "$record")" = 52 ] || fail "the closing wrote the killed run's series again"
[ ! -f "$win_data/Anna.lock" ] || fail "the lock stayed after an orderly end"
echo "--- killed during a run, the next login wrote the lost series: $(( $(date +%s) - kill_start )) s"

echo "Windows stage end to end: passed in $(( $(date +%s) - start )) s (the series on Windows $win_time s)"
