#!/usr/bin/env bash
# Remakes docs/lesson/, the pictures of the teachers' section of README.md and README.ja.md:
# each made by the command the README shows. The worksheet's pages are drawn small with
# poppler's pdftoppm.
# Usage: tools/make-lesson-pictures.sh [path/to/kaitentai]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
out=$root/docs/lesson
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin" --figure 5 --gif "$out/sphere.gif"
"$bin" --figure 3 --stages "$work/dcone"
for s in 1-figure 2-sweep 3-outline 4-thick; do
  cp "$work/dcone/$s.png" "$out/dcone-$s.png"
done
"$bin" --figure 1 --at 25 --png "$out/cylinder-at-25.png"
"$bin" --figure 9 --paper --png "$out/torus-paper.png"
# The worksheet is in the reader's language: the READMEs show the Japanese one.
LC_ALL=ja_JP.UTF-8 "$bin" --sheet "$out/worksheet.pdf"
pdftoppm -r 40 -png "$out/worksheet.pdf" "$work/page"
cp "$work/page-1.png" "$out/worksheet-1.png"
cp "$work/page-2.png" "$out/worksheet-2.png"
"$bin" --figure 7 --section axis --png "$out/cut-axis.png"
# Its radii named in Japanese, as the pupils read them.
LC_ALL=ja_JP.UTF-8 "$bin" --figure 7 --section across:5 --png "$out/cut-across.png"
LC_ALL=ja_JP.UTF-8 "$bin" --sheet-sections --sheet "$work/cuts.pdf"
pdftoppm -r 40 -f 3 -l 4 -png "$work/cuts.pdf" "$work/cuts"
cp "$work/cuts-3.png" "$out/worksheet-3.png"
cp "$work/cuts-4.png" "$out/worksheet-4.png"
"$bin" --figure 2 --net --png "$out/net-cone.png"
"$bin" --figure 4 --net --paper --png "$out/net-frustum.png"
LC_ALL=ja_JP.UTF-8 "$bin" --sheet-nets --sheet "$work/nets.pdf"
pdftoppm -r 60 -f 3 -l 4 -png "$work/nets.pdf" "$work/nets"
cp "$work/nets-3.png" "$out/worksheet-nets-3.png"
cp "$work/nets-4.png" "$out/worksheet-nets-4.png"
LC_ALL=ja_JP.UTF-8 "$bin" --figure 8 --projection --png "$out/views-pipe.png"
LC_ALL=ja_JP.UTF-8 "$bin" --figure 9 --projection --paper --png "$out/views-torus-paper.png"
LC_ALL=ja_JP.UTF-8 "$bin" --sheet-projections --sheet "$work/views.pdf"
pdftoppm -r 40 -f 3 -png "$work/views.pdf" "$work/views"
for n in 3 5 7; do cp "$work/views-$n.png" "$out/worksheet-views-$n.png"; done
ls -l "$out"
