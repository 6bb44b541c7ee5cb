#!/usr/bin/env bash
# Closing the window ends the program at once, with status 0, whatever it is doing.
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x

fail=0
# name, keys typed, seconds to let it run before closing
case_close() {
  local name=$1 keys=$2 run=$3
  start_window --scale 1
  type_keys "$keys"
  sleep "$run"
  alive "$wpid" || { echo "$name: the program ended before the window was closed"; fail=1; return; }
  close_window
  if [ "$close_status" != 0 ] || [ "$close_ms" -gt 1000 ]; then
    echo "$name: ended with status $close_status after $close_ms ms; it said:"
    cat "$work/window.out"
    fail=1
  else
    echo "$name: ended after $close_ms ms"
  fi
}

case_close "figure grid" "" 0
case_close "figure grid, frame moved" "RIGHT DOWN" 0
case_close "settings chooser" "ENTER DOWN" 0

# Into figure 1 at the fastest speed: the generating figure waits for Enter, then the sweep
# runs 100 steps of 20101 passes.
passes=$("$bin" --headless --keys "ENTER ENTER ENTER ENTER" --trace "$work/sim.jsonl" >/dev/null &&
  grep -o '"op":"ticks","n":[0-9]*' "$work/sim.jsonl" | awk -F: '{s += $NF} END {print s + 0}')
if [ "${passes:-0}" -lt 2000000 ]; then
  # Every build has the simulations: a missing sweep is a fault, not a reason to skip.
  echo "figure 1 ran only ${passes:-0} delay passes: the sweep is missing"
  fail=1
fi
case_close "wait prompt" "ENTER ENTER ENTER" 0.5
case_close "sweep" "ENTER ENTER ENTER ENTER" 1
case_close "pause" "ENTER ENTER ENTER ENTER F6" 1
exit $fail
