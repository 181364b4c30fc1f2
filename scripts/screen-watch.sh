# Sourced by the scripts that click through a program on the virtual display.
# One process watches the screen for the whole run (scripts/screen-wait.py,
# Debian's python3 with python3-xlib) and answers one command at a time.
#
#   start_screen_watch <folder>   starts it on $DISPLAY; its log is
#                                 <folder>/screen-wait.log
#   sw COMMAND ARGS...            one command (see screen-wait.py); its value
#                                 in $answer; false when the wait failed, with
#                                 what it waited for on stderr
#   stop_screen_watch
#   shown TITLE / hidden TITLE    until a window of that title (a Python
#                                 regular expression) is shown / gone, at most
#                                 $wait_s seconds
start_screen_watch() {
  SCREEN_WATCH_DIR=$1
  rm -f "$1/screen.in" "$1/screen.out"
  mkfifo "$1/screen.in" "$1/screen.out"
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/screen-wait.py" "$1/screen.in" "$1/screen.out" \
    2>"$1/screen-wait.log" &
  SCREEN_WATCH_PID=$!
  exec 7>"$1/screen.in" 8<"$1/screen.out"
}
sw() {
  local IFS=$'\t'
  printf '%s\n' "$*" >&7
  IFS= read -r answer <&8 || {
    echo "FAILED: the screen watcher ended (see $SCREEN_WATCH_DIR/screen-wait.log)" >&2
    exit 1
  }
  [ "${answer%% *}" = ok ] || { echo "$answer" >&2; return 1; }
  answer="${answer#ok}"; answer="${answer# }"
}
shown() { sw windows "$1" ge 1 "$wait_s"; }
hidden() { sw windows "$1" eq 0 "$wait_s"; }
stop_screen_watch() {
  exec 7>&- 8<&- 2>/dev/null || true
  [ -n "${SCREEN_WATCH_PID:-}" ] && kill "$SCREEN_WATCH_PID" 2>/dev/null || true
}
