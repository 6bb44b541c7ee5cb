#!/usr/bin/env bash
# The 投影図 from the command line: refused where it means nothing, one picture a figure or a
# folder of ten, in every look and enlarged; the run's own trace, animation and stage
# pictures the same with it as without.
set -u
bin=$(realpath "$1")
fixtures=(adir/)
. "$(dirname "$0")/cli_expect.bash"

png_size() {
  od -An -j16 -N8 -tu1 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 " " $5*16777216+$6*65536+$7*256+$8 }'
}

expect_error "--projection goes with --png" --figure 1 --projection --gif g.gif
expect_error "--projection goes with --figure" --headless --keys ENTER --projection --png p.png
expect_error "--section and --projection: give one of them" \
  --figure 1 --section axis --projection --png p.png
expect_error "--at and --projection: give one of them" --figure 1 --at 5 --projection --png p.png
expect_error "--text and --projection: give one of them" --figure 1 --text --projection --png p.png
expect_error "--net and --projection: give one of them" --figure 1 --net --projection --png p.png
expect_error "--projection" --figure 1 --measures --projection
expect_error "--sheet-projections goes with --sheet" --figure 1 --sheet-projections --png p.png
expect_error "--sheet" --figure 1 --measures --sheet s.pdf --sheet-projections

"$bin" --figure 2 --projection --png cone.png || fail "figure 2's views"
"$bin" --figure 2 --projection --paper --png-scale 2 --png paper.png || fail "on paper, twice as large"
read -r w h < <(png_size cone.png)
[ "$(png_size paper.png)" = "$((2 * w)) $((2 * h))" ] ||
  fail "twice as large: $(png_size paper.png) for $w $h"
# The front view stands above the top view: taller than wide for the cone (12 cm tall, 12 across).
[ "$h" -gt "$w" ] || fail "the cone's views are $w x $h"
"$bin" --figure 2 --projection --palette safe --png safe.png || fail "the safe palette"
cmp -s cone.png safe.png && fail "the safe palette's picture is the classic one"
"$bin" --figure all --projection --png adir >/dev/null || fail "all ten"
[ "$(ls adir | wc -l)" -eq 10 ] || fail "all ten: $(ls adir | tr '\n' ' ')"
cmp -s cone.png adir/figure-02.png || fail "figure 2 in the folder is not figure 2's views"
"$bin" --figure 8,9 --projection --png two >/dev/null || fail "a list"
[ "$(ls two | tr '\n' ' ')" = "figure-08.png figure-09.png " ] || fail "a list: $(ls two)"

# A figure of one's own has its views too: the cone's outline as --measures writes it gives the
# cone's.
"$bin" --figure 2 --measures --json >cone.json || fail "the cone's outline"
"$bin" --outline cone.json --projection --png own.png || fail "the views of one's own figure"
cmp -s own.png cone.png || fail "the cone of one's own has other views than figure 2's"

"$bin" --figure 8 --trace plain.jsonl --gif plain.gif --stages plain || fail "figure 8 alone"
"$bin" --figure 8 --trace views.jsonl --gif views.gif --stages views --projection \
  --png views.png || fail "figure 8 with its views"
cmp -s plain.jsonl views.jsonl || fail "the trace differs with the views"
cmp -s plain.gif views.gif || fail "the animation differs with the views"
diff -r plain views >/dev/null || fail "the stage pictures differ with the views"

[ "$failures" -eq 0 ] || exit 1
echo "projections: refused and written as they should be"
