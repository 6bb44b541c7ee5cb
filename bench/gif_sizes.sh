#!/usr/bin/env bash
# Sizes of the animated GIF of each figure's whole simulation (--gif), from the grid to the
# menu after it, at the fastest speed and each interval, screen and paper colours.
# Usage: bench/gif_sizes.sh [path/to/kaitentai]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Enter presses each figure waits for between its stages.
waits=(4 4 3 3 2 3 3 3 2 2)
printf '| figure | interval 1 | interval 2 | interval 3 | interval 1, --paper | frames (interval 1) |\n'
printf '|---|---:|---:|---:|---:|---:|\n'
for w in $(seq 1 10); do
  move=""
  (( w > 5 )) && move="DOWN"
  for ((k = 0; k < (w - 1) % 5; ++k)); do move="$move RIGHT"; done
  stages=""
  for ((k = 0; k < ${waits[w - 1]}; ++k)); do stages="$stages ENTER"; done
  row="| $w |"
  for i in 1 2 3; do
    "$bin" --headless --keys "$move ENTER 1 ENTER $i ENTER $stages" --gif "$work/$w-$i.gif"
    row="$row $(stat -c %s "$work/$w-$i.gif" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') |"
  done
  "$bin" --headless --keys "$move ENTER 1 ENTER 1 ENTER $stages" --paper --gif "$work/$w-p.gif"
  frames=$(identify "$work/$w-1.gif" | wc -l)
  echo "$row $(stat -c %s "$work/$w-p.gif" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') | $frames |"
done
