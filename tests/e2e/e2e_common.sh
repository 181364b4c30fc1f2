# Shared steps of the end-to-end tests: a virtual display, a fresh data
# folder and settings store, and the real program started on the generated
# installation.
#
# Every click waits for what it needs on the screen (scripts/screen-wait.py:
# the windows shown and the pixels at the place of the click), never for a
# fixed time; every wait is bounded (QUORVEL_E2E_WAIT seconds, 60 by default)
# and fails with a message and a screenshot of the whole screen.
set -euo pipefail
bin_dir="$1"
e2e_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
e2e_name="$(basename "$0" .sh)"
work="$(mktemp -d)"
# Screenshots outlive the run's folder: the last one shows why a wait failed.
shots="${QUORVEL_E2E_SHOTS:-${TMPDIR:-/tmp}/quorvel-e2e-shots}/$e2e_name"
export QUORVEL_DOCUMENTS_DIR="$work/docs" QUORVEL_SETTINGS_DIR="$work/settings"
export XDG_RUNTIME_DIR="$work/runtime"
# The single-instance socket lives in the temporary folder: a program
# running elsewhere on this machine must not answer for ours.
export TMPDIR="$work"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
data="$QUORVEL_DOCUMENTS_DIR/Tessarin/Quorvel/Daten"
wait_s="${QUORVEL_E2E_WAIT:-60}"

# On a busy machine the display can take several seconds to come up.
source "$e2e_root/scripts/xvfb.sh"
start_xvfb "$work/display" /dev/null || true
if ! xdpyinfo >/dev/null 2>&1; then echo "FAILED: Xvfb did not start" >&2; kill "$XVFB_PID" 2>/dev/null; rm -rf "$work"; exit 1; fi
source "$e2e_root/scripts/screen-watch.sh"
start_screen_watch "$work"

program_pid=
# Ends only the program this script started, and its display.
cleanup() {
  [ -n "${program_pid:-}" ] && kill -9 "$program_pid" 2>/dev/null || true
  stop_screen_watch
  kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

shot() { mkdir -p "$shots"; import -window root "$shots/$1.png" 2>/dev/null || true; }
fail() {
  shot zz-failed
  echo "FAILED: $*" >&2
  echo "windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
  echo "screenshots in $shots" >&2
  [ -s "$work/quorvel.log" ] && { echo "--- the program's output:" >&2; tail -n 20 "$work/quorvel.log" >&2; }
  exit 1
}

start_program() {
  sw reset || fail "the screen watcher does not answer"
  (cd "$bin_dir" && exec ./Quorvel "$@" >>"$work/quorvel.log" 2>&1) &
  program_pid=$!
}

# await MODE X Y [COLOUR] [TITLE]: waits until the page of the next click is
# up (MODE win: another window than at the last wait, px: other pixels,
# same/any: the page as it is), X,Y painted (in COLOUR, comma-separated
# choices, "-" not black, "any" whatever), a window of TITLE (a regular
# expression) shown, and the screen at rest.
await() {
  sw ready "$2" "$3" "${4:--}" "$wait_s" "$1" ${5:+"$5"} ||
    fail "no page for the click at $2,$3 (${5:-any window}, ${4:-not black})"
}
tap() { xdotool mousemove "$1" "$2" click 1; }
go() { await "$@"; tap "$2" "$3"; }
press() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; }
# Waits until the process has ended, at most the given seconds.
wait_exit() {
  local end=$((SECONDS + ${2:-$wait_s}))
  while kill -0 "$1" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# The door screen, once the title screen has ended by itself; key 1 is the
# first detective's name tag.
door_key1() {
  go px 195 340 fcfaee '^Eintritt zum Programm$'
}

# Types a name into the question for a new detective and takes it.
new_detective() {
  shown '^Neuer Detektiv:$' || fail "the name question did not open"
  await same 400 300 -
  xdotool search --onlyvisible --name '^Neuer Detektiv:$' windowfocus --sync
  local before
  sw sum 0 0 800 600 || fail "the screen cannot be read"
  before=$answer
  xdotool type --delay 40 "$1"
  sw differs "$before" 0 0 800 600 "$wait_s" || fail "the typed name does not show"
  await px 400 300 any
  press Return
  hidden '^Neuer Detektiv:$' || fail "the name was not taken"
}

# A fresh start of the test run ("tl") with a new detective Anna at key 1,
# up to the main window.
create_anna() {
  start_program tl
  door_key1
  new_detective Anna
  shown '^Quorvel Anna$' || fail "the main window did not open"
}

# Exit from the main window: results written, credits, end.
exit_program() {
  go any 400 523 any '^Quorvel Anna$'
  wait_exit "$program_pid" "$wait_s" || fail "the program did not end after Exit"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

# A word series (door 1, "Wort-Fahndung") of two exercises up to the result
# graph and back to the main window.
word_series() {
  go any 130 300 any '^Quorvel Anna$'
  go win 530 576 d7faf0 '^(?!Quorvel Anna$).'   # introduction: Weiter
  go win 299 388 142846                          # "2 Übungen"
  await px 299 388 ffffff
  go same 530 576 d7faf0                         # Weiter
  go win 530 576 d7faf0 '^Quorvel: Einleitung$'  # second introduction
  go win 530 576 d7faf0 '^Quorvel: Einleitung$'  # third introduction
  await win 200 520 d7faf0 '^Nachrichtenzentale$'
  for exercise in 1 2; do
    go same 200 520 d7faf0,eafff9                # "Abfrage (hier!) starten"
    await win 300 188 - '^ $'                     # the query
    shot "word-query-$exercise"
    tap 300 188                                  # an answer
    go px 565 576 d7faf0                         # Weiter
  done
  await win 549 580 - '^Ergebnisse$'
  shot word-graph
  tap 549 580
  hidden '^Ergebnisse$' || fail "the result graph stayed"
}

# A message window (XMsg) is up: its text field, below the text, at 400,350.
# Its window has no title.
message_shown() { sw pixel 400 350 && [ "$answer" = 52bfa0 ]; }
# Takes the message on the screen with Return and waits until it is gone.
answer_message() { # screenshot name
  await same 400 350 52bfa0
  shot "$1"
  press Return
  local end=$((SECONDS + wait_s))
  while message_shown; do
    [ "$SECONDS" -lt "$end" ] || fail "the message stayed after Return"
    sleep 0.1
  done
}

# Waits until the file exists.
wait_file() {
  local end=$((SECONDS + wait_s))
  until [ -f "$1" ]; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
