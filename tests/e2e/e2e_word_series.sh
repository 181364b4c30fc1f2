#!/usr/bin/env bash
# In a test run, a word series of two exercises runs from the door click
# through introductions, count, presentation, queries and result graph; the
# record reaches the detective's files at closing. After the series the
# daily results open the progress window ("Verlauf") and close again.
source "$(dirname "$0")/e2e_common.sh"

create_detective() {
  start_program tl
  sleep 1.5
  click 400 300 1
  click 130 280 1
  xdotool type --delay 40 "Anna"
  xdotool key Return
  sleep 1.5
}

create_detective
shot 10-main
click 130 300 1.2        # door 1: Wort-Fahndung
shot 11-intro1
click 575 576 1          # Weiter
click 296 388 0.4        # "2 Übungen"
shot 12-level
click 575 576 1          # Weiter
click 575 576 1          # second introduction: Weiter
shot 13-intro3
click 575 576 1.2        # third introduction: Weiter
for exercise in 1 2; do
  shot "14-exercise-$exercise"
  click 400 487 3.5      # "Abfrage (hier!) starten", presentation, query
  shot "15-query-$exercise"
  click 292 186 0.4      # an answer
  click 630 578 1.5      # Weiter
done
shot 16-graph
xdotool search --name "Quorvel" >/dev/null || fail "program gone"
click 546 576 1          # close the graph

# Daily results, then their progress window; back to the main window.
click 250 580 1.5        # "Tagesergebnisse"
wait_window "aktuelle Ergebnisse" || fail "the daily results did not open"
shot 16b-daily
click 502 580 1.5        # "Verlauf" (third of four buttons)
wait_window "^Verlauf$" || fail "the progress window did not open"
shot 17-verlauf
click 650 580 1          # "Zurück"
for _ in $(seq 1 30); do xdotool search --onlyvisible --name "^Verlauf$" >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name "^Verlauf$" >/dev/null 2>&1 && fail "the progress window did not close"
click 708 580 1          # "Zurück" of the daily results
click 400 523 1          # Exit
wait_exit "$program_pid" 150 || fail "the program did not end after Exit"

month=$(date +_%y_%m)
record="$data/AnnaWS$month.dat"
[ -f "$record" ] || fail "no word record file $record"
[ "$(stat -c %s "$record")" = 26 ] || fail "word record file of $(stat -c %s "$record") bytes"
# Version 2, then the start time; two queries in all.
[ "$(od -An -tu2 -N2 "$record" | tr -d ' ')" = 2 ] || fail "record version"
queries=$(od -An -tu2 -j10 -N16 "$record" | awk '{print $1 + $3 + $5 + $7}')
[ "$queries" = 2 ] || fail "the record counts $queries queries"
echo "word series end to end: passed"
