#!/usr/bin/env bash
# The gallery script drives the headless program to the end of every figure and leaves one
# 640x400 PNG per figure, each taken at the figure's after-simulation menu. Args: kaitentai
# binary, source dir.
set -euo pipefail
bin=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

bash "$src/tools/make-gallery.sh" "$bin" "$out" "$out/traces" >/dev/null
menu_first='{"op":"print","text":"別の図形のシミュレ－ション","end":2}'
menu_last='{"op":"print","text":"同じ図形のシミュレ－ション","end":2}'
for w in $(seq 1 10); do
  f=$out/figure-$w.png
  [[ -s $f ]] || { echo "figure-$w.png missing"; exit 1; }
  # PNG signature, then the IHDR width and height.
  sig=$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')
  [[ $sig == 89504e470d0a1a0a ]] || { echo "figure-$w.png is not a PNG"; exit 1; }
  size=$(head -c 24 "$f" | tail -c 8 | od -An -tx1 | tr -d ' \n')
  [[ $size == 0000028000000190 ]] || { echo "figure-$w.png is not 640x400 ($size)"; exit 1; }
  # At the menu, not before it (a prompt still waiting) nor after it (an Enter too many
  # chooses the first item and starts the figure again): the run ends with the menu drawn
  # once, its first item highlighted last, and nothing drawn since.
  t=$out/traces/figure-$w.jsonl
  [[ $(grep -cxF "$menu_first" "$t") == 1 ]] || { echo "figure $w did not reach its menu once"; exit 1; }
  [[ $(tail -n 1 "$t") == "$menu_last" ]] || { echo "figure $w did not stop at its menu"; exit 1; }
done
echo ok
