#!/usr/bin/env bash
# Sizes of the animated GIF of each figure's whole simulation (--gif), from the grid to the
# menu after it, at the fastest speed and each interval, screen and paper colours.
# Usage: bench/gif_sizes.sh [path/to/kaitentai]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each figure's keys to its menu, from the figure records, beside the program.
routes=$(dirname "$bin")/figure_routes
printf '| figure | interval 1 | interval 2 | interval 3 | interval 1, --paper | frames (interval 1) |\n'
printf '|---|---:|---:|---:|---:|---:|\n'
for w in $(seq 1 10); do
  row="| $w |"
  for i in 1 2 3; do
    "$bin" --headless --keys "$("$routes" --keys "$w" 1 "$i")" --gif "$work/$w-$i.gif"
    row="$row $(stat -c %s "$work/$w-$i.gif" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') |"
  done
  "$bin" --headless --keys "$("$routes" --keys "$w")" --paper --gif "$work/$w-p.gif"
  frames=$(identify "$work/$w-1.gif" | wc -l)
  echo "$row $(stat -c %s "$work/$w-p.gif" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') | $frames |"
done
