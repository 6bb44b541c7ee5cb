#!/usr/bin/env bash
# Cuts of a solid from the command line: bad values and heights where the solid has no
# material refused with one line and nothing written; the pictures at their sizes in every
# look; and the run's own trace, animation and stage pictures the same with a cut as without.
set -u
bin=$(realpath "$1")
fixtures=(adir/)
. "$(dirname "$0")/cli_expect.bash"

# The width and height a PNG's header gives.
png_size() {
  od -An -j16 -N8 -tu1 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}

for v in foo Axis across across: across:-1 across:x across:1..5 across:1.5px across:12345 \
  across:5mm "across: 5" ""; do
  expect_error "--section takes axis, or across:H" --figure 1 --section "$v" --png p.png
done
expect_error "--section goes with --png" --figure 1 --section axis --gif g.gif
expect_error "--section goes with --figure" --headless --keys ENTER --section axis --png p.png
expect_error "--at and --section: give one of them" --figure 1 --at 5 --section axis --png p.png
expect_error "--text and --section: give one of them" --figure 1 --text --section axis --png p.png
expect_error "--sheet-sections goes with --sheet" --figure 1 --sheet-sections --png p.png
# Heights run in cm from the solid's lowest point (0) to its top: 13 for the cylinder (6 cm
# across, 13 cm tall), 8 for the torus (a circle of radius 4), whose top only touches the plane.
expect_refused "figure 1 has no material there; its heights are 0 to 13 cm" \
  --figure 1 --section across:13.01 --png p.png
expect_refused "figure 1 has no material there; its heights are 0 to 13 cm" \
  --figure 1 --section across:261px --png p.png
expect_refused "figure 9 has no material there; its heights are 0 to 8 cm" \
  --figure 9 --section across:8.05 --png p.png --gif g.gif --trace t.jsonl
# The frustum (8 cm tall) is the first of all ten too low for 9 cm.
expect_refused "figure 4 has no material there; its heights are 0 to 8 cm" \
  --figure all --section across:9 --png adir

"$bin" --figure 3 --section axis --png axis.png || fail "figure 3 through the axis"
[ "$(png_size axis.png)" = 640x400 ] || fail "through the axis: $(png_size axis.png)"
"$bin" --figure 3 --section across:0 --png base.png || fail "figure 3 at its base"
[ "$(png_size base.png)" = 1200x640 ] || fail "across the axis: $(png_size base.png)"
"$bin" --figure 9 --section across:8 --paper --png-scale 2 --png top.png ||
  fail "the torus at its top, on paper"
[ "$(png_size top.png)" = 2400x1280 ] || fail "twice as large: $(png_size top.png)"
"$bin" --figure 10 --section axis --palette safe --png safe.png || fail "the safe palette"
cmp -s axis.png safe.png && fail "the safe palette's picture is the classic one"
"$bin" --figure all --section axis --png all >/dev/null || fail "all ten through the axis"
[ "$(ls all | wc -l)" -eq 10 ] || fail "all ten: $(ls all | tr '\n' ' ')"

# The run is the same run: its trace, animation and stages do not change with a cut asked for.
"$bin" --figure 6 --speed slow --trace plain.jsonl --gif plain.gif --stages plain ||
  fail "figure 6 without a cut"
"$bin" --figure 6 --speed slow --trace cut.jsonl --gif cut.gif --stages cut \
  --section across:5 --png cut.png || fail "figure 6 with a cut"
cmp -s plain.jsonl cut.jsonl || fail "the trace differs with a cut"
cmp -s plain.gif cut.gif || fail "the animation differs with a cut"
diff -r plain cut >/dev/null || fail "the stage pictures differ with a cut"

[ "$failures" -eq 0 ] || exit 1
echo "cuts: refused and written as they should be"
