#!/usr/bin/env bash
# --sheet-nets: after the sheet's own pages, a page of questions and a page of answers for
# each four figures: what is asked (the sector's angle, the side's area or the surface area,
# the volume) with the lengths it needs, and the answers' values by the formulas worked here.
set -u
bin=$(realpath "$1")
fixtures=()
. "$(dirname "$0")/cli_expect.bash"

if ! command -v pdfinfo >/dev/null || ! command -v pdftotext >/dev/null; then
  echo "skipped: poppler-utils (pdfinfo, pdftotext) is not installed"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

expect_error "--sheet-nets goes with --sheet" --figure 1 --png p.png --sheet-nets

# The sheet speaks the reader's language: Japanese here, English below.
LC_ALL=ja_JP.UTF-8 "$bin" --figure 1,2,9 --sheet sheet.pdf --sheet-nets >/dev/null || fail "--sheet-nets"
"$bin" --figure 1,2,9 --sheet plain.pdf >/dev/null || fail "--sheet"
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
[ "$(pages sheet.pdf)" = 4 ] || fail "three figures: not 2 + 2 pages but $(pages sheet.pdf)"
[ "$(pages plain.pdf)" = 2 ] || fail "the plain sheet has $(pages plain.pdf) pages"
"$bin" --figure all --sheet all.pdf --sheet-nets >/dev/null || fail "--figure all --sheet-nets"
[ "$(pages all.pdf)" = 8 ] || fail "ten figures: not 2 + 6 pages but $(pages all.pdf)"

pdftotext -f 3 -l 3 sheet.pdf asked.txt
pdftotext -f 4 -l 4 sheet.pdf answers.txt
# The question gives the cone's slant height, asks for its angle; the torus is marked 発展.
for want in 問題 中心角 側面積 体積 発展 "母線の長さ"; do
  grep -q "$want" asked.txt || fail "the questions lack $want"
done
grep -q "161.0" asked.txt && fail "the questions give the answer away"
# The answers by the formulas: cylinder r 6, h 13: side 156π, V 468π; cone r 6, h 12:
# angle 360 × 6 / √180, side π × 6 × √180, V 144π; torus d 9, r 4: V 2π × 9 × π × 4².
python3 - answers.txt <<'PY' || fail "the answers' values"
import math, sys
text = open(sys.argv[1]).read()
pi = math.pi
values = [156 * pi, 468 * pi, 360 * 6 / math.sqrt(180), pi * 6 * math.sqrt(180), 144 * pi,
          2 * pi * 9 * pi * 16]
missing = [v for v in values if f"{v:.1f}" not in text]
if missing:
    print("missing:", [f"{v:.1f}" for v in missing], text)
    sys.exit(1)
PY
grep -q "解答" answers.txt || fail "the answer page lacks its heading"

"$bin" --figure 2 --sheet english.pdf --sheet-nets >/dev/null || fail "--sheet-nets in English"
pdftotext -f 3 -l 4 english.pdf english.txt
grep -q "central angle" english.txt || fail "the English questions lack the angle"
is_japanese "$(cat english.txt)" && fail "Japanese on the English pages: $(cat english.txt)"

[ "$failures" -eq 0 ] || exit 1
echo "worksheet nets: questions and answers as the formulas give them"
