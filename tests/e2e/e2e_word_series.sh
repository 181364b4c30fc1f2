#!/usr/bin/env bash
# In a test run, a word series of two exercises runs from the door click
# through introductions, count, presentation, queries and result graph; the
# record reaches the detective's files at closing. After the series the
# daily results open the progress window ("Verlauf") and close again.
source "$(dirname "$0")/e2e_common.sh"

create_anna
shot 10-main
word_series

# Daily results, then their progress window; back to the main window.
go any 250 580 any '^Quorvel Anna$'        # "Tagesergebnisse"
await win 502 580 - '^aktuelle Ergebnisse$'
shot 16b-daily
tap 502 580                                 # "Verlauf" (third of four buttons)
await win 650 580 - '^Verlauf$'
shot 17-verlauf
tap 650 580                                 # "Zurück"
hidden '^Verlauf$' || fail "the progress window did not close"
go any 708 580 - '^aktuelle Ergebnisse$'    # "Zurück" of the daily results
hidden '^aktuelle Ergebnisse$' || fail "the daily results stayed"
exit_program

month=$(date +_%y_%m)
record="$data/AnnaWS$month.dat"
[ -f "$record" ] || fail "no word record file $record"
[ "$(stat -c %s "$record")" = 26 ] || fail "word record file of $(stat -c %s "$record") bytes"
# Version 2, then the start time; two queries in all.
[ "$(od -An -tu2 -N2 "$record" | tr -d ' ')" = 2 ] || fail "record version"
queries=$(od -An -tu2 -j10 -N16 "$record" | awk '{print $1 + $3 + $5 + $7}')
[ "$queries" = 2 ] || fail "the record counts $queries queries"
echo "word series end to end: passed"
