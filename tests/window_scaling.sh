#!/usr/bin/env bash
# The window scales the picture by whole numbers, sharp, centred in whatever size it is given.
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x  # a 1280x1024 screen

fail=0
"$bin" --headless --keys "RIGHT DOWN" --png "$work/head.png" || { echo "headless run failed"; exit 1; }
# What the window should show at scale s in a w x h window: each pixel an s x s square,
# the rest black, the picture in the middle.
expect() {
  convert "$work/head.png" -filter point -resize "$(( $1 * 100 ))%" \
    -background black -gravity center -extent "$2x$3" "$work/want.png"
}
same() {
  local name=$1 got=$2 diff size
  size=$(identify -format '%wx%h' "$got")
  diff=$(compare -metric AE "$work/want.png" "$got" null: 2>&1)
  if [ "$diff" = 0 ]; then
    echo "$name: $size as expected"
  else
    echo "$name: $size window differs from the scaled picture in $diff pixels"
    fail=1
  fi
}

# No --scale: the largest whole scale that fits the screen with room for a title bar.
start_window
xdotool windowmove "$wid" 0 0
type_keys "RIGHT DOWN"
screenshot "$work/default.png" || exit 1
expect 2 1280 800
same "default scale" "$work/default.png"

for size in "1200 700 1" "1280 900 2" "700 1000 1"; do
  set -- $size
  xdotool windowsize "$wid" "$1" "$2"
  sleep 0.5
  screenshot "$work/resized.png" || exit 1
  expect "$3" "$1" "$2"
  same "resized to $1x$2" "$work/resized.png"
done
exit $fail
