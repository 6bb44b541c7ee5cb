#!/usr/bin/env bash
# The window in the safe palette shows, pixel for pixel, what the headless mode draws in it.
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x

fail=0
check() {
  local name=$1 keys=$2
  "$bin" --headless --palette safe --keys "$keys" --png "$work/$name.headless.png" ||
    { echo "$name: headless run failed"; fail=1; return; }
  start_window --scale 1 --palette safe
  type_keys "$keys"
  screenshot "$work/$name.window.png" || { fail=1; return; }
  local diff
  diff=$(compare -metric AE "$work/$name.headless.png" "$work/$name.window.png" null: 2>&1)
  [ "$diff" = 0 ] || { echo "$name: the window differs from the headless picture in $diff pixels"; fail=1; }
  kill "$wpid"; wait "$wpid" 2>/dev/null; wpid=
}

check grid-moved "RIGHT DOWN"
check settings-confirmed "ENTER ENTER"
exit $fail
