#!/usr/bin/env bash
# --trace with the window: the same operations as headless for the same keys, each line with
# "ms", the real time since start, never going back.
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x

fail=0
same_trace() {
  local name=$1 keys=$2 window_keys=${3:-$2}
  "$bin" --headless --keys "$keys" --trace "$work/head.jsonl" || { echo "$name: headless run failed"; fail=1; return; }
  start_window --scale 1 --trace "$work/window.jsonl"
  type_keys "$window_keys"
  sleep 0.5
  close_window
  [ "$close_status" = 0 ] || { echo "$name: the window run ended with $close_status"; fail=1; }

  if grep -v '"ms":[0-9][0-9.]*}$' "$work/window.jsonl" | head -3 | grep .; then
    echo "$name: lines without a time"
    fail=1
  fi
  if ! grep -o '"ms":[0-9.]*' "$work/window.jsonl" | cut -d: -f2 |
    awk 'NR > 1 && $1 < last { bad = 1 } { last = $1 } END { exit bad }'; then
    echo "$name: the times go back"
    fail=1
  fi
  sed 's/,"ms":[0-9.]*}$/}/' "$work/window.jsonl" >"$work/window.plain.jsonl"
  if ! cmp -s "$work/head.jsonl" "$work/window.plain.jsonl"; then
    echo "$name: the window's operations differ from the headless ones:"
    diff "$work/head.jsonl" "$work/window.plain.jsonl" | head -10
    fail=1
  fi
}

# Figure 7, middle speed, widest interval: up to the wait prompt after its generating figure.
same_trace figure-7 "RIGHT DOWN ENTER DOWN ENTER ENTER"
# Alt+Enter switches full screen and reaches the program as nothing at all.
same_trace alt-enter "RIGHT" "X:alt+Return RIGHT X:alt+Return"
exit $fail
