#!/usr/bin/env bash
# The window a teacher first sees: as large as fits the desktop's work area with its frame,
# fully on it, the picture filling it sharp-then-smooth as a resized window does; whole
# scales only with --scale, and a --scale too large is made smaller and said.
set -u
bin=$1
. "$2/tests/window/xsession.bash"

# screen, then the taskbar's height (0: none)
for screen in "1366 768 0" "1280 1024 0" "1920 1080 0" "1024 768 0" "1366 768 40"; do
  set -- $screen
  start_x "$1x$2"
  if [ "$3" -gt 0 ]; then start_wm "$3"; else start_wm; fi
  name="$1x$2$([ "$3" -gt 0 ] && echo " with a $3 px taskbar")"
  [ -f "$work/head.png" ] || "$bin" --headless --keys "RIGHT DOWN" --png "$work/head.png" || exit 1
  start_window
  type_keys "RIGHT DOWN"
  check_fills_work_area "$wid" "$1" "$2"
  report "first window on $name" "$fill_problem" "$fill_said"
  # What the pupils see in it: the picture at the next whole scale up, smoothed to the window.
  screenshot "$work/first.png" || exit 1
  read -r w h <<<"$(identify -format '%w %h' "$work/first.png")"
  s=$(( (w + 639) / 640 ))
  expect_picture "$work/head.png" "$s" "$w" "$h" "$w" "$h" "$work/want.png"
  diff=$(picture_diff "$work/want.png" "$work/first.png")
  problem=
  [ "${diff%% *}" -le $(( w * h / 200 )) ] 2>/dev/null ||
    problem="$diff pixels differ from the picture drawn at ${s}x and smoothed to ${w}x$h"
  report "the picture in it" "$problem"
  [ -n "${KT_KEEP_SHOTS:-}" ] && import -window root "$KT_KEEP_SHOTS/first-${name// /_}.png"
  [ -s "$work/window.out" ] && report "first window on $name" "it said: $(cat "$work/window.out")"
  close_window

  # A whole scale when asked for, and on screen: scale 2 only where 1280x800 fits with a frame.
  start_window --scale 2
  size=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}')
  problem=
  if (( $1 - 16 >= 1280 && $2 - $3 - 48 >= 800 )); then
    [ "$size" = 1280x800 ] || problem="the window is $size, not 1280x800"
    [ -s "$work/window.out" ] && problem="it said: $(cat "$work/window.out")"
  else
    [ "$size" = 640x400 ] || problem="the window is $size, not 640x400"
    grep -q "does not fit the screen" "$work/window.out" || problem="${problem:+$problem; }nothing said"
  fi
  check_fills_work_area "$wid" "$1" "$2"
  [[ $fill_problem == "not fully"* ]] && problem="${problem:+$problem; }$fill_problem"
  report "--scale 2 on $name" "$problem" "$size"
  close_window
  stop_x
done
exit $fail
