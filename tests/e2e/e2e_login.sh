#!/usr/bin/env bash
# A detective is created at the first key, the program ends; a second start
# logs the detective in by the key, a third start while it runs opens no
# second main window, and the program ends through Exit.
source "$(dirname "$0")/e2e_common.sh"

start_program
door_key1                # key 1: asks for a new detective's name
new_detective Anna
shown '^Quorvel Anna$' || fail "the main window did not open"
shot 02-main
[ -s "$data/Anna.mnu" ] || fail "no user file"
[ "$(stat -c %s "$data/Anna.mnu")" = 2389 ] || fail "user file of $(stat -c %s "$data/Anna.mnu") bytes"
for code in TS BS WS BK; do [ -f "$data/Anna$code.dat" ] || fail "no summary $code"; done
printf 'Anna\r\n\r\n\r\n\r\n' | cmp -s - "$data/user.lst" || fail "user.lst is not Anna and three empty lines"
exit_program

start_program
door_key1                # key 1 now logs Anna in
shown '^Quorvel Anna$' || fail "no main window for Anna after login"
await any 400 523 any '^Quorvel Anna$'
shot 04-main-again

(cd "$bin_dir" && timeout 30 ./Quorvel) || fail "a second start did not end by itself"
[ "$(xdotool search --onlyvisible --name '^Quorvel Anna$' | wc -l)" = 1 ] || fail "not one main window after a second start"
kill -0 "$program_pid" || fail "the first program ended"
exit_program
echo "login end to end: passed"
