#!/usr/bin/env bash
# A figure by its number from the command line: bad values refused with one line (ending by
# pointing to --help after a mistake in the options), in English and Japanese, and nothing
# written; full-width numbers and the kana and kanji names of the settings taken as what they
# stand for; one figure's files, and a folder per output for several; the same trace as the
# key script that takes the window to that figure.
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
# An option that means nothing without another names it, whether the rest of the line would
# open the window, run a key script or run a figure.
for pair in "--speed normal|--figure" "--interval narrow|--figure" "--at 3|--figure" \
  "--text|--figure" "--section axis|--figure" "--sheet-sections|--sheet"; do
  IFS='|' read -r given partner <<<"$pair"
  for rest in "" "--headless --keys ENTER --png p.png" "--figure 1 --png p.png"; do
    [ "$partner" = --figure ] && [[ $rest == --figure* ]] && continue
    # shellcheck disable=SC2086  # words of the table
    expect_error "${given%% *} goes with $partner" $given $rest
  done
done
# Full-width digits are numbers like any other: out of range is out of range.
expect_error "--figure takes a figure number from 1 to 10" --figure １１ --png p.png
expect_error "--at takes a position from 1 on" --figure 1 --at ０ --png p.png
expect_error "--scale and --fullscreen are for the window" --figure 2 --png p.png --scale 2
expect_refused "--png: adir is a directory" --figure 2 --png adir
expect_refused "--gif: afile is not a folder" --figure 1,2 --gif afile
expect_refused "--stages: afile is not a folder" --figure all --stages afile
expect_refused "is one of the pictures of --stages" --figure 4 --stages adir --png adir/2-sweep.png

# Numbers and names as a Japanese input method types them (full-width digits, letters and
# signs, the ideographic comma, the settings' names in kanji or kana) run as their plain forms.
while IFS='|' read -r typed plain output; do
  # shellcheck disable=SC2086  # words of the table
  "$bin" $typed "$output" typed >out.txt 2>err.txt || fail "$typed: $(cat err.txt)"
  # shellcheck disable=SC2086
  "$bin" $plain "$output" plain >/dev/null 2>&1 || fail "$plain did not run"
  diff -r typed plain >/dev/null || fail "$typed does not run as $plain"
  rm -rf typed plain
done <<'EOF2'
--figure ５|--figure 5|--trace
--figure １０|--figure 10|--trace
--figure ２，９|--figure 2,9|--trace
--figure ３、７|--figure 3,7|--trace
--figure ａｌｌ|--figure all|--trace
--figure １ --speed はやい --interval ひろい|--figure 1 --speed fast --interval wide|--trace
--figure １ --speed ふつう --interval ふつう|--figure 1 --speed normal --interval normal|--trace
--figure １ --speed おそい --interval せまい|--figure 1 --speed slow --interval narrow|--trace
--figure ４ --speed 遅い --interval 広い|--figure 4 --speed slow --interval wide|--trace
--figure ６ --speed 速い --interval 狭い|--figure 6 --speed fast --interval narrow|--trace
--figure ８ --at ２５|--figure 8 --at 25|--png
--figure ２ --section ａｃｒｏｓｓ：５．５|--figure 2 --section across:5.5|--png
--figure １ --png-scale ２ --palette ｓａｆｅ|--figure 1 --png-scale 2 --palette safe|--png
--figure ９ --hold ０．５|--figure 9 --hold 0.5|--gif
EOF2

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
