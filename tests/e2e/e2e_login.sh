#!/usr/bin/env bash
# A detective is created at the first key, the program ends; a second start
# logs the detective in by the key, a third start while it runs opens no
# second main window, and the program ends through Exit.
source "$(dirname "$0")/e2e_common.sh"

start_program
sleep 1.5
click 400 300 1          # the title screen ends on a click
shot 01-door
click 130 280 1          # key 1: asks for a new detective's name
xdotool type --delay 40 "Anna"
xdotool key Return
sleep 1.5
shot 02-main
[ -s "$data/Anna.mnu" ] || fail "no user file"
[ "$(stat -c %s "$data/Anna.mnu")" = 2389 ] || fail "user file of $(stat -c %s "$data/Anna.mnu") bytes"
for code in TS BS WS BK; do [ -f "$data/Anna$code.dat" ] || fail "no summary $code"; done
printf 'Anna\r\n\r\n\r\n\r\n' | cmp -s - "$data/user.lst" || fail "user.lst is not Anna and three empty lines"

click 400 523 1          # Exit: results, credits, end
shot 03-credits
wait_exit "$program_pid" 120 || fail "the program did not end after Exit"

start_program
sleep 1.5
click 400 300 1
click 130 280 1.5        # key 1 now logs Anna in
shot 04-main-again
xdotool search --name "^Quorvel Anna$" >/dev/null || fail "no main window for Anna after login"

(cd "$bin_dir" && timeout 10 ./Quorvel) || fail "a second start did not end by itself"
[ "$(xdotool search --name '^Quorvel' | wc -l)" -ge 1 ] || fail "the first program is gone"
kill -0 "$program_pid" || fail "the first program ended"

click 400 523 1
wait_exit "$program_pid" 120 || fail "the program did not end after Exit"
echo "login end to end: passed"
