#!/usr/bin/env bash
# --gif and --stages with the window: the animation holds each frame for the real time the
# window showed it (the fast sweep of figure 1: 100 positions of about 40 ms) and ends on the
# picture the window ended on; a picture is written at every wait for a key.
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x

fail=0
keys="ENTER ENTER ENTER ENTER"  # figure 1, fast, widest interval, then the sweep
"$bin" --headless --keys "$keys" --png "$work/done.png" || { echo "headless run failed"; exit 1; }
"$bin" --headless --keys "ENTER ENTER ENTER" --png "$work/figure.png" || exit 1

start_window --scale 1 --gif "$work/w.gif" --stages "$work/stages"
type_keys "$keys SLEEP:6"
close_window
[ "$close_status" = 0 ] || { echo "the window run ended with $close_status"; cat "$work/window.out"; exit 1; }
[ -s "$work/w.gif" ] || { echo "no GIF written"; exit 1; }

# Frame delays in hundredths, and the frames as whole pictures.
mapfile -t delays < <(identify -format '%T\n' "$work/w.gif")
convert "$work/w.gif" -coalesce "$work/frame-%04d.png"
frames=("$work"/frame-*.png)
[ "${#frames[@]}" = "${#delays[@]}" ] || { echo "frames and delays do not match"; exit 1; }

same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
same "${frames[-1]}" "$work/done.png" || { echo "the last frame is not the picture the window ended on"; fail=1; }

first=-1
for i in "${!frames[@]}"; do
  same "${frames[$i]}" "$work/figure.png" && { first=$i; break; }
done
if [ "$first" -lt 0 ]; then
  echo "no frame shows the generating figure"
  fail=1
else
  # The sweep: every position a frame of about 40 ms, 4 s in all.
  sweep=("${delays[@]:$((first + 1)):100}")
  near=0 total=0
  for d in "${sweep[@]}"; do
    total=$((total + d))
    (( d >= 3 && d <= 6 )) && near=$((near + 1))
  done
  echo "sweep: ${#sweep[@]} frames, $near of 3 to 6 cs, $total cs in all"
  (( near >= 90 )) || { echo "fewer than 90 of the 100 positions were frames of about 40 ms"; fail=1; }
  (( total >= 380 && total <= 460 )) || { echo "the sweep lasts $total cs, not about 402"; fail=1; }
  # The figure was on the screen while the keys were typed: real time, not a fixed hold.
  (( ${delays[$first]} >= 20 && ${delays[$first]} < 200 )) ||
    { echo "the figure's wait is held ${delays[$first]} cs"; fail=1; }
fi

# A picture at each wait: grid, speed, interval, figure, the finished sweep.
n=$(ls "$work/stages" | wc -l)
[ "$n" = 5 ] || { echo "$n stage pictures, not 5: $(ls "$work/stages")"; fail=1; }
same "$work/stages/stage-004.png" "$work/figure.png" || { echo "stage 4 is not the figure"; fail=1; }
same "$work/stages/stage-005.png" "$work/done.png" || { echo "stage 5 is not the finished sweep"; fail=1; }
exit $fail
