#!/usr/bin/env bash
# The real program ended from outside after a finished series. SIGTERM (as
# a logout or shutdown sends it) writes the record and ends the program
# without questions; SIGKILL right after a series loses nothing either: the
# next login of the detective writes the series from the journal and says
# so, exactly once.
source "$(dirname "$0")/e2e_common.sh"

# Ends only the programs this script started.
cleanup() {
  [ -n "${program_pid:-}" ] && kill -9 "$program_pid" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$work"
}

word_series() {
  click 130 300 1.2        # door 1: Wort-Fahndung
  click 575 576 1          # Weiter
  click 296 388 0.4        # "2 Übungen"
  click 575 576 1          # Weiter
  click 575 576 1          # second introduction
  click 575 576 1.2        # third introduction
  for exercise in 1 2; do
    click 400 487 3.5      # presentation and query
    click 292 186 0.4      # an answer
    click 630 578 1.5      # Weiter
  done
  shot "$1-graph"
  click 546 576 1          # close the graph
}

month=$(date +_%y_%m)
record="$data/AnnaWS$month.dat"
size_of() { [ -f "$1" ] && stat -c %s "$1" || echo 0; }

# 1. A new detective, one series, then SIGTERM.
start_program tl
sleep 1.5
click 400 300 1
click 130 280 1
xdotool type --delay 40 "Anna"
xdotool key Return
sleep 1.5
word_series 20
[ -f "$data/Anna.jnl" ] || fail "no journal after the finished series"
[ -f "$data/Anna.lock" ] || fail "no lock on the logged-in detective"
kill -TERM "$program_pid"
wait_exit "$program_pid" 100 || fail "the program did not end on SIGTERM"
wait "$program_pid" 2>/dev/null || true
[ "$(size_of "$record")" = 26 ] || fail "after SIGTERM the record file holds $(size_of "$record") bytes"
[ ! -f "$data/Anna.jnl" ] || fail "the journal stayed after an orderly end"
[ ! -f "$data/Anna.lock" ] || fail "the lock stayed after an orderly end"
ls "$data"/*.tmp >/dev/null 2>&1 && fail "temporary files left: $(ls "$data")"
echo "SIGTERM after one series: the record is written"

# 2. The second run: one more series, then SIGKILL.
start_program tl
sleep 1.5
click 400 300 1
click 130 280 2          # key 1: Anna
word_series 30
[ -f "$data/Anna.jnl" ] || fail "no journal after the second run's series"
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true
[ "$(size_of "$record")" = 26 ] || fail "a killed run wrote $(size_of "$record") bytes"

# 3. The third run: the login completes the journal and says so.
start_program tl
sleep 1.5
click 400 300 1
click 130 280 1.5        # key 1: Anna (the stale lock of the killed run is free)
shot 40-recovered
[ "$(size_of "$record")" = 52 ] || fail "after the login the record file holds $(size_of "$record") bytes, not two records"
[ ! -f "$data/Anna.jnl" ] || fail "the journal stayed after it was completed"
xdotool key Return       # the note about the interrupted run
sleep 1
kill -TERM "$program_pid"
wait_exit "$program_pid" 100 || fail "the program did not end on SIGTERM"
wait "$program_pid" 2>/dev/null || true
[ "$(size_of "$record")" = 52 ] || fail "the closing wrote the killed run's series again"
# The summary counts each series once at every depth it asked.
for d in 1 2 3 4; do
  asked=0
  for r in 0 1; do
    q=$(od -An -tu2 -j$((r * 26 + 10 + (d - 1) * 4)) -N2 "$record" | tr -d ' ')
    [ "$q" -gt 0 ] && asked=$((asked + 1))
  done
  counted=$(od -An -tf8 -j$((16 + (d - 1) * 16)) -N8 "$data/AnnaWS.dat" | tr -d ' ')
  [ "$counted" = "$asked" ] || fail "depth $d: the summary counts $counted series, the records ask $asked"
done
echo "orderly end: passed"
