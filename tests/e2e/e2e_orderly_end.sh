#!/usr/bin/env bash
# The real program ended from outside after a finished series. SIGTERM (as
# a logout or shutdown sends it) writes the record and ends the program
# without questions; SIGKILL right after a series loses nothing either: the
# next login of the detective writes the series from the journal and says
# so, exactly once.
source "$(dirname "$0")/e2e_common.sh"

month=$(date +_%y_%m)
record="$data/AnnaWS$month.dat"
size_of() { [ -f "$1" ] && stat -c %s "$1" || echo 0; }

# 1. A new detective, one series, then SIGTERM.
create_anna
word_series
wait_file "$data/Anna.jnl" || fail "no journal after the finished series"
[ -f "$data/Anna.lock" ] || fail "no lock on the logged-in detective"
kill -TERM "$program_pid"
wait_exit "$program_pid" || fail "the program did not end on SIGTERM"
wait "$program_pid" 2>/dev/null || true
[ "$(size_of "$record")" = 26 ] || fail "after SIGTERM the record file holds $(size_of "$record") bytes"
[ ! -f "$data/Anna.jnl" ] || fail "the journal stayed after an orderly end"
[ ! -f "$data/Anna.lock" ] || fail "the lock stayed after an orderly end"
ls "$data"/*.tmp >/dev/null 2>&1 && fail "temporary files left: $(ls "$data")"
echo "SIGTERM after one series: the record is written"

# 2. The second run: one more series, then SIGKILL.
start_program tl
door_key1                # key 1: Anna
shown '^Quorvel Anna$' || fail "the second run's main window did not open"
word_series
wait_file "$data/Anna.jnl" || fail "no journal after the second run's series"
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true
[ "$(size_of "$record")" = 26 ] || fail "a killed run wrote $(size_of "$record") bytes"

# 3. The third run: the login completes the journal and says so.
start_program tl
door_key1                # key 1: Anna (the stale lock of the killed run is free)
# The note about the interrupted run.
await win 400 350 52bfa0
[ "$(size_of "$record")" = 52 ] || fail "after the login the record file holds $(size_of "$record") bytes, not two records"
[ ! -f "$data/Anna.jnl" ] || fail "the journal stayed after it was completed"
answer_message 40-recovered
await any 400 523 any '^Quorvel Anna$'
kill -TERM "$program_pid"
wait_exit "$program_pid" || fail "the program did not end on SIGTERM"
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
