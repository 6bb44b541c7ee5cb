#!/usr/bin/env bash
# A figure by its number from the command line: bad values refused with one line (and one
# pointing to --help after a mistake in the options), in English and Japanese, and nothing
# written; one figure's files, and a folder per output for several; the same trace as the key
# script that takes the window to that figure.
set -u
bin=$(realpath "$1")
fixtures=(adir/ afile)
. "$(dirname "$0")/cli_expect.bash"

for n in 0 11 x -1 1.5 "" " 2" "1,1" "1,,2" "1," ",1" ALL 1-3; do
  expect_error "--figure takes a figure number from 1 to 10" --figure "$n" --png p.png
done
for s in quick FAST 1 "" 速; do
  expect_error "--speed takes fast, normal or slow" --figure 1 --speed "$s" --png p.png
done
expect_error "--interval takes wide, normal or narrow" --figure 1 --interval 2 --png p.png
for k in 0 -1 x 1.5 ""; do
  expect_error "--at takes a position from 1 on" --figure 1 --at "$k" --png p.png
done
# Past the last position of that sweep: 100 for figure 1 at the wide interval, 54 for figure 5.
expect_refused "--at 101: figure 1 turns through 100 positions" --figure 1 --at 101 --png p.png
expect_refused "--at 55: figure 5 turns through 54 positions" --figure 5 --at 55 --png p.png --gif g.gif
expect_refused "--at 60: figure 5 turns through 54 positions" --figure all --at 60 --png many --stages st
expect_refused "--sheet: adir is a directory" --sheet adir
expect_refused "--sheet: adir is a directory" --figure 1,5,9 --sheet adir
expect_error "--sheet needs a file name" --sheet ""
expect_error "--figure works out its own keys" --figure 1 --keys ENTER --png p.png
expect_error "--figure works out its own keys" --headless --figure 1 --keys-file afile --png p.png
expect_error "--sheet works out its own keys" --headless --keys ENTER --sheet s.pdf
expect_error "--figure needs --png, --gif, --stages, --trace or --sheet" --figure 3
expect_error "--at goes with --png" --figure 3 --at 5 --gif g.gif
for o in --speed --interval; do
  expect_error "$o goes with --figure" --headless --keys ENTER "$o" normal --png p.png
done
expect_error "--at goes with --figure" --headless --keys ENTER --at 3 --png p.png
expect_error "--text goes with --figure" --headless --keys ENTER --text --png p.png
expect_error "--scale and --fullscreen are for the window" --figure 2 --png p.png --scale 2
expect_refused "--png: adir is a directory" --figure 2 --png adir
expect_refused "--gif: afile is not a folder" --figure 1,2 --gif afile
expect_refused "--stages: afile is not a folder" --figure all --stages afile
expect_refused "is one of the pictures of --stages" --figure 4 --stages adir --png adir/2-sweep.png

# One figure: its files, the stages it has.
"$bin" --figure 9 --speed 普通 --interval 狭い --png t.png --gif t.gif --stages t --at 95 \
  --paper --png-scale 2 >out.txt 2>err.txt || fail "one figure: $(cat err.txt)"
[ "$(ls t | tr '\n' ' ')" = "1-figure.png 2-sweep.png 4-thick.png " ] ||
  fail "figure 9's stages: $(ls t | tr '\n' ' ')"
[ -s t.png ] && [ -s t.gif ] || fail "figure 9's PNG and GIF"
# The same folder for a figure with an outline: the pictures of the one before do not linger.
"$bin" --figure 3 --stages t >/dev/null 2>&1 || fail "figure 3 into the same stage folder"
[ "$(ls t | tr '\n' ' ')" = "1-figure.png 2-sweep.png 3-outline.png 4-thick.png " ] ||
  fail "figure 3's stages: $(ls t | tr '\n' ' ')"
"$bin" --figure 5 --stages t >/dev/null 2>&1 || fail "figure 5 into the same stage folder"
[ "$(ls t | tr '\n' ' ')" = "1-figure.png 2-sweep.png 4-thick.png " ] ||
  fail "figure 5 left behind: $(ls t | tr '\n' ' ')"
rm -rf t t.png t.gif out.txt err.txt

# All ten: a file per figure in each folder, a folder of stages per figure.
"$bin" --figure all --gif gifs --png pngs --stages stages --trace traces >/dev/null 2>err.txt ||
  fail "all figures: $(cat err.txt)"
for n in 01 02 03 04 05 06 07 08 09 10; do
  [ -s "gifs/figure-$n.gif" ] && [ -s "pngs/figure-$n.png" ] && [ -s "traces/figure-$n.jsonl" ] ||
    fail "figure $n's files"
  want="1-figure.png 2-sweep.png 3-outline.png 4-thick.png "
  # The sphere, the torus and the ring have no outline stage.
  case $n in 05 | 09 | 10) want="1-figure.png 2-sweep.png 4-thick.png " ;; esac
  [ "$(ls "stages/figure-$n" | tr '\n' ' ')" = "$want" ] || fail "figure $n's stages"
done
[ "$(ls gifs | wc -l)" -eq 10 ] || fail "gifs holds more than the ten"

# The run is the one a pupil makes with the keys: arrows to the cell, the settings, an Enter
# at every prompt, read here from the routes file the build writes beside the program.
while read -r figure prompts arrows; do
  [[ $figure == "#"* ]] && continue
  keys="$arrows ENTER 2 ENTER 3 ENTER"
  for ((k = 0; k < prompts; k++)); do keys+=" ENTER"; done
  "$bin" --headless --keys "$keys" --trace by-keys.jsonl || fail "keys of figure $figure"
  "$bin" --figure "$figure" --speed normal --interval narrow --trace by-number.jsonl ||
    fail "figure $figure by number"
  cmp -s by-keys.jsonl by-number.jsonl || fail "figure $figure: the traces differ"
done <"$(dirname "$bin")/simulation_routes.txt"
rm -f by-keys.jsonl by-number.jsonl

[ "$failures" -eq 0 ] || exit 1
echo "figures by number: refused and written as they should be"
