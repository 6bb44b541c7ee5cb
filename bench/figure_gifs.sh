#!/usr/bin/env bash
# The ten clean animations of a lesson at once (--figure all --gif DIR): the time the command
# takes (best of three), its instruction count under callgrind where valgrind is installed,
# and each GIF's size and frames, at the fastest speed and the widest interval.
# Usage: bench/figure_gifs.sh [path/to/kaitentai]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

best=
for _ in 1 2 3; do
  rm -rf "$work/gifs"
  t0=$(date +%s%N)
  "$bin" --figure all --gif "$work/gifs"
  ms=$(( ($(date +%s%N) - t0) / 1000000 ))
  [ -z "$best" ] || [ "$ms" -lt "$best" ] && best=$ms
done
printf '| figure | bytes | frames |\n|---|---:|---:|\n'
total=0
for n in 01 02 03 04 05 06 07 08 09 10; do
  f=$work/gifs/figure-$n.gif
  bytes=$(stat -c %s "$f")
  total=$((total + bytes))
  echo "| ${n#0} | $(echo "$bytes" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') | $(identify "$f" | wc -l) |"
done
echo "| all ten | $(echo "$total" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') | |"
echo "--figure all --gif: ${best} ms (best of 3, $(nproc) processors shared)"
if command -v valgrind >/dev/null; then
  rm -rf "$work/gifs"
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$bin" --figure all \
    --gif "$work/gifs" 2>"$work/cg.log"
  awk '/Collected/ {printf "instructions: %.0f million\n", $NF / 1e6}' "$work/cg.log"
fi
