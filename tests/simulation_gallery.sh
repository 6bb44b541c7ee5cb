#!/usr/bin/env bash
# The gallery script drives the headless program to the end of every figure and leaves one
# 640x400 PNG per figure. Args: kaitentai binary, source dir.
set -euo pipefail
bin=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

bash "$src/tools/make-gallery.sh" "$bin" "$out" >/dev/null
for w in $(seq 1 10); do
  f=$out/figure-$w.png
  [[ -s $f ]] || { echo "figure-$w.png missing"; exit 1; }
  # PNG signature, then the IHDR width and height.
  sig=$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')
  [[ $sig == 89504e470d0a1a0a ]] || { echo "figure-$w.png is not a PNG"; exit 1; }
  size=$(head -c 24 "$f" | tail -c 8 | od -An -tx1 | tr -d ' \n')
  [[ $size == 0000028000000190 ]] || { echo "figure-$w.png is not 640x400 ($size)"; exit 1; }
done
# Stopped at the after-simulation menu, not earlier: the trace of figure 1 ends in its chooser.
"$bin" --headless --keys "ENTER ENTER ENTER ENTER ENTER ENTER ENTER" --trace "$out/t.jsonl"
grep -q '"text":"Ｆ６で停止","sx":1,"sy":1,"color":0' "$out/t.jsonl" || {
  echo "figure 1 did not reach the after-simulation menu"
  exit 1
}
grep -q '"text":"別の図形のシミュレ－ション"' "$out/t.jsonl" || { echo "menu items missing"; exit 1; }
echo ok
