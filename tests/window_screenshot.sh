#!/usr/bin/env bash
# The window shows, pixel for pixel, what the headless mode draws for the same keys typed.
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x

fail=0
check() {
  local name=$1 keys=$2 window_keys=${3:-$2}
  "$bin" --headless --keys "$keys" --png "$work/$name.headless.png" || { echo "$name: headless run failed"; fail=1; return; }
  start_window --scale 1
  type_keys "$window_keys"
  screenshot "$work/$name.window.png" || { fail=1; return; }
  if [ -s "$work/window.out" ]; then
    echo "$name: the program wrote:"
    cat "$work/window.out"
    fail=1
  fi
  local size diff
  size=$(identify -format '%wx%h' "$work/$name.window.png")
  diff=$(compare -metric AE "$work/$name.headless.png" "$work/$name.window.png" null: 2>&1)
  if [ "$size" != 640x400 ] || [ "$diff" != 0 ]; then
    echo "$name: window $size differs from the headless picture in $diff pixels"
    fail=1
  fi
  # KEEP_SHOTS=DIR keeps the pictures to look at.
  [ -n "${KEEP_SHOTS:-}" ] && cp "$work/$name".*.png "$KEEP_SHOTS/"
  kill "$wpid"; wait "$wpid" 2>/dev/null; wpid=
}

check grid-start ""
check grid-moved "RIGHT RIGHT DOWN LEFT"
check grid-corner "DOWN RIGHT RIGHT RIGHT RIGHT RIGHT UP"
# A held arrow repeats: the frame runs to the end of the row.
check grid-held "RIGHT RIGHT RIGHT RIGHT" "HOLD:RIGHT"
check settings "ENTER"
# Keys the grid does not take beep; with whatever sound the machine has, or none, the beep
# neither stops the program nor says anything.
SDL_AUDIODRIVER='' check grid-beeps "a 9 RIGHT F2"
# Keypad Enter is Enter; the digit picks an item and marks it.
check settings-digit "ENTER 3" "KPENTER 3"
check settings-second "ENTER DOWN ENTER DOWN DOWN"
# Whole simulations, up to the after-simulation menu: a sweep of 100 positions, the outline
# and the thick figure; the sphere's sweep with the narrowest interval.
check cylinder "ENTER ENTER ENTER ENTER ENTER ENTER ENTER" \
  "ENTER ENTER ENTER ENTER SLEEP:5.5 ENTER ENTER ENTER"
check sphere "RIGHT RIGHT RIGHT RIGHT ENTER ENTER DOWN DOWN ENTER ENTER ENTER" \
  "RIGHT RIGHT RIGHT RIGHT ENTER ENTER DOWN DOWN ENTER ENTER SLEEP:6 ENTER"
exit $fail
