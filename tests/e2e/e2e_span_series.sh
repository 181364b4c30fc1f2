#!/usr/bin/env bash
# In a test run, a telephone series and a sequence series of two exercises
# each (reading mode) run from the door click to the result graph; their
# records reach the detective's files at closing. Runs without an audio
# device: the telephone window says so before each trial.
source "$(dirname "$0")/e2e_common.sh"

start_program tl
sleep 1.5
click 400 300 1
click 130 280 1
xdotool type --delay 40 "Anna"
xdotool key Return
sleep 1.5

choose_reading_and_two() {
  click 575 576 1        # introduction: Weiter
  click 164 286 0.4      # "Sehen"
  click 575 576 1        # Weiter
  click 263 392 0.4      # "2 Übungen"
  click 575 576 1.2      # Weiter
}

# Telephone.
click 490 300 1.2
choose_reading_and_two
shot 20-tele
click 400 487 0.6        # "Auskunft (hier!) starten"
for trial in 1 2; do
  shot "21-tele-sound-message-$trial"
  xdotool key Return     # no audio device: the numbers are shown instead
  sleep 2.5
  for digit in 1 2 3; do click 482 401 0.3; done
  sleep 2.5
done
shot 22-tele-graph
click 546 576 1          # close the graph

# Sequence.
click 670 300 1.2
choose_reading_and_two
for trial in 1 2; do
  click 400 487 0.6      # "Abfrage (hier!) starten"
  shot "23-memo-$trial"
  xdotool key Return     # the test run names the solution
  sleep 0.5
  click 662 474 3        # one picture key
done
click 400 487 1.5        # "Beenden" after the last trial
shot 24-memo-graph
click 546 576 1

click 400 523 1          # Exit
wait_exit "$program_pid" 150 || fail "the program did not end after Exit"

month=$(date +_%y_%m)
for pair in TS:700 BS:1624; do
  code=${pair%%:*}; size=${pair##*:}
  record="$data/Anna$code$month.dat"
  [ -f "$record" ] || fail "no record file $record"
  [ "$(stat -c %s "$record")" = "$size" ] || fail "$record has $(stat -c %s "$record") bytes, not $size"
  # Version 2, mode 2 (reading), two planned trials.
  [ "$(od -An -tu2 -N2 "$record" | tr -d ' ')" = 2 ] || fail "$code version"
  [ "$(od -An -tu2 -j4 -N2 "$record" | tr -d ' ')" = 2 ] || fail "$code mode"
  [ "$(od -An -tu2 -j14 -N2 "$record" | tr -d ' ')" = 2 ] || fail "$code trial count"
done
echo "span series end to end: passed"
