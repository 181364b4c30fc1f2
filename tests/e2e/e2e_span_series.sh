#!/usr/bin/env bash
# In a test run, a telephone series and a sequence series of two exercises
# each (reading mode) run from the door click to the result graph; their
# records reach the detective's files at closing. Without an audio device
# the telephone window says so before each trial; with one it does not: the
# test runs either way.
source "$(dirname "$0")/e2e_common.sh"

create_anna

# Span chains: introduction, mode "Sehen", level "2 Übungen".
span_chain() { # door-x
  go any "$1" 300 any '^Quorvel Anna$'
  go win 575 576 - '^(?!Quorvel Anna$).'     # introduction: Weiter
  go win 167 286 142846 '^Art der Übung$'    # "Sehen"
  await px 167 286 ffffff
  go same 575 576                            # Weiter
  go win 266 392 142846 '^ $'                # "2 Übungen"
  await px 266 392 ffffff
  go same 575 576                            # Weiter
}

# Telephone.
span_chain 490
await win 200 520 d7faf0 '^ $'
shot 20-tele
tap 200 520                # "Auskunft (hier!) starten"
for trial in 1 2; do
  # Without an audio device the window says so before each trial and the
  # numbers are shown instead; with one the trial goes on at once. The key
  # pad turns dark blue when the number may be dialled.
  end=$((SECONDS + wait_s))
  # The key pad shows the last trial's until the next one is presented:
  # without a device, the message of the first trial comes before each.
  [ "$trial" -gt 1 ] && [ -n "${no_device:-}" ] && answer_message "21-tele-sound-message-$trial"
  until sw pixel 482 401 && [ "$answer" = 000080 ]; do
    message_shown && { answer_message "21-tele-sound-message-$trial"; no_device=1; }
    [ "$SECONDS" -lt "$end" ] || fail "trial $trial: the key pad did not open for dialling"
    sleep 0.1
  done
  sw stable 0 0 800 100 1 "$wait_s" || fail "the number display does not rest"
  for digit in 1 2 3; do
    sw sum 0 0 800 100 || fail "the screen cannot be read"
    before=$answer
    tap 482 401
    sw differs "$before" 0 0 800 100 "$wait_s" || fail "trial $trial: the dialled digit $digit does not show"
    sw stable 0 0 800 100 0.3 "$wait_s" || fail "the number display does not rest"
  done
done
await win 549 580 - '^Ergebnisse$'
shot 22-tele-graph
tap 549 580                # close the graph
hidden '^Ergebnisse$' || fail "the telephone's result graph stayed"

# Sequence.
span_chain 670
await win 200 520 d7faf0 '^Memo-Protokoll$'
shot 23-memo
tap 200 520                # "Abfrage (hier!) starten"
# A right answer goes on by itself (to the next trial, after the last one to
# the result graph), a wrong one shows the start panel ("Beenden" after the
# last trial) and waits for its click. The pictures are drawn at random: the
# one key pressed may be either.
after_answer() { # title of the window that comes next
  local end=$((SECONDS + wait_s))
  until sw count "$1" && [ "$answer" -ge 1 ]; do
    sw pixel 200 520 || fail "the screen cannot be read"
    case "$answer" in
    d7faf0 | eafff9)
      go same 200 520 d7faf0,eafff9
      shown "$1" || fail "no window $1 after the start panel's click"
      return 0 ;;
    esac
    [ "$SECONDS" -lt "$end" ] || fail "neither the start panel nor a window $1 after the answer"
    sleep 0.1
  done
}
for trial in 1 2; do
  shown '^Quorvel$' || fail "trial $trial: the test run's solution note did not show"
  await same 400 300 -
  shot "23-memo-$trial"
  press Return
  hidden '^Quorvel$' || fail "the solution's note stayed"
  go px 662 474 -          # one picture key
  if [ "$trial" = 1 ]; then after_answer '^Quorvel$'; else after_answer '^Ergebnisse$'; fi
done
await win 549 580 - '^Ergebnisse$'
shot 24-memo-graph
tap 549 580
hidden '^Ergebnisse$' || fail "the sequence's result graph stayed"

exit_program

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
