#!/usr/bin/env bash
# The window fills whatever size it is given with the picture, aspect kept, centred: at a
# whole scale where that fills it, otherwise at the next whole scale smoothed only in the
# last step; --scale keeps to whole scales.
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x  # a 1280x1024 screen

fail=0
"$bin" --headless --keys "RIGHT DOWN" --png "$work/head.png" || { echo "headless run failed"; exit 1; }
# Allowed: the seams between pixels, where two ways of smoothing may differ.
same() {
  local name=$1 got=$2 size diff allowed
  size=$(identify -format '%wx%h' "$got")
  if [ "$size" != "$(identify -format '%wx%h' "$work/want.png")" ]; then
    echo "$name: the window shows $size"
    fail=1
    return
  fi
  diff=$(picture_diff "$work/want.png" "$got")
  allowed=$(( $(identify -format '%w * %h' "$got") / 200 ))
  if [ "${diff%% *}" -le "$allowed" ] 2>/dev/null; then
    echo "$name: $size as expected ($diff pixels off)"
  else
    echo "$name: $size window differs from the expected picture in $diff pixels (allowed $allowed)"
    cp "$got" "/tmp/kaitentai-${name// /_}.png" 2>/dev/null
    fail=1
  fi
}

# No --scale: as large as fits the screen with room for a frame (16 by 48), 1.975 times.
start_window
xdotool windowmove "$wid" 0 0
type_keys "RIGHT DOWN"
screenshot "$work/default.png" || exit 1
expect_picture "$work/head.png" 2 1264 790 1264 790 "$work/want.png"
same "default scale" "$work/default.png"

# window size, then the whole scale drawn and the picture's size in it
for size in "1200 700 2 1120 700" "1280 900 2 1280 800" "700 1000 2 700 438" "1000 500 1 800 500"; do
  set -- $size
  xdotool windowsize "$wid" "$1" "$2"
  sleep 0.5
  screenshot "$work/resized.png" || exit 1
  expect_picture "$work/head.png" "$3" "$4" "$5" "$1" "$2" "$work/want.png"
  same "resized to $1x$2" "$work/resized.png"
done
close_window

# A sweep at that size: each position redraws only what changed, into the kept frame, and
# the picture after it must be the whole one. Figure 1, fastest speed, to the wait prompt.
"$bin" --headless --keys "ENTER ENTER ENTER ENTER" --png "$work/swept.png" || { echo "headless run failed"; exit 1; }
start_window
xdotool windowmove "$wid" 0 0
type_keys "ENTER ENTER ENTER ENTER SLEEP:5.5"
screenshot "$work/sweep.png" || exit 1
expect_picture "$work/swept.png" 2 1264 790 1264 790 "$work/want.png"
same "after a sweep at the default scale" "$work/sweep.png"
# Covered by another window and uncovered again: the picture comes back whole.
"$bin" --scale 1 >/dev/null 2>&1 &
cover=$!
for _ in $(seq 100); do
  xdotool search --onlyvisible --pid "$cover" >/dev/null 2>&1 && break
  sleep 0.05
done
sleep 0.5
kill "$cover"
wait "$cover" 2>/dev/null
screenshot "$work/uncovered.png" || exit 1
same "covered and uncovered" "$work/uncovered.png"
close_window

start_window --scale 1
xdotool windowmove "$wid" 0 0
type_keys "RIGHT DOWN"
xdotool windowsize "$wid" 1200 700
sleep 0.5
screenshot "$work/forced.png" || exit 1
expect_picture "$work/head.png" 1 640 400 1200 700 "$work/want.png"
same "--scale 1 resized to 1200x700" "$work/forced.png"
exit $fail
