#!/usr/bin/env bash
# --outline: a figure of one's own, described as --measures --json writes a figure, measured
# and cut like the ten: the ten figures' own descriptions read back give their own measures
# and cuts; figures drawn freely (an L-shape, a triangle apart from the axis) cut by the
# formulas; every faulty outline (deep nesting too) refused with one line saying what is wrong, nothing written.
set -u
bin=$(realpath "$1")
fixtures=(bad.json)
. "$(dirname "$0")/cli_expect.bash"

line() { printf '{"line": [[%s, %s], [%s, %s]]}' "$@"; }
# polygon r y r y ...: the closed outline through those corners
polygon() {
  local -a c=("$@") pieces=()
  local n=$((${#c[@]} / 2)) i j
  for ((i = 0; i < n; i++)); do
    j=$(((i + 1) % n))
    pieces+=("$(line "${c[2 * i]}" "${c[2 * i + 1]}" "${c[2 * j]}" "${c[2 * j + 1]}")")
  done
  local IFS=,
  printf '{"unit": "cm", "profile": [%s]}\n' "${pieces[*]}"
}

# Each faulty description and what the line must say of it.
many=$(for i in $(seq 0 200); do printf '%s,' "$(line 0 "$i" 1 "$i")"; done)
faulty=(
  '{"unit": "cm", "profile": ['
  "is not JSON"
  '{"unit": "cm"}'
  "the description is an object"
  "$(printf '%.0s[' $(seq 100000))"
  "is not JSON"
  '[1, 2]'
  "the description is an object"
  "$(polygon 0 0 4 0 0 5 | sed 's/"cm"/"mm"/')"
  'the unit is "mm"'
  '{"unit": "cm", "profile": [{"line": [[0, 0]]}]}'
  "piece 1 of the profile is neither"
  '{"unit": "cm", "profile": [{"arc": {"centre": [5, 5], "radius": 2, "from": 90, "to": 10}}]}'
  "piece 1 of the profile is neither"
  "{\"unit\": \"cm\", \"profile\": [$(line 0 0 4 0), $(line 4 0 0 5)]}"
  "the outline is not closed"
  "{\"unit\": \"cm\", \"profile\": [$(line 0 0 4 0), $(line 4 0 0 5), $(line 0 6 0 0)]}"
  "piece 3 does not meet"
  "$(polygon -1 0 4 0 0 5)"
  "the figure crosses the axis"
  '{"unit": "cm", "profile": [{"arc": {"centre": [2, 5], "radius": 3, "from": 0, "to": 360}}]}'
  "the figure crosses the axis"
  "$(polygon 0 0 4 4 4 0 0 4)"
  "crosses or touches itself (pieces 1 and 3)"
  "$(polygon 0 0 6 0 6 4 3 0 0 4)"
  "crosses or touches itself"
  "$(polygon 0 0 20 0 0 5)"
  "too large for the picture"
  "$(polygon 0 0 4 0 0 16.5)"
  "too large for the picture"
  "$(polygon 0 0 14 0 14 12 0 12)"
  "too large for the picture"
  "$(polygon 0 0 0.3 0 0 0.3)"
  "too small to see"
  "{\"unit\": \"cm\", \"profile\": [${many%,}]}"
  "more than 200 pieces"
)
for ((i = 0; i < ${#faulty[@]}; i += 2)); do
  printf '%s\n' "${faulty[i]}" >bad.json
  expect_refused "${faulty[i + 1]}" --outline bad.json --measures
done
head -c $((2 << 20)) /dev/zero | tr '\0' ' ' >bad.json
expect_refused "longer than 1 MiB" --outline bad.json --measures
expect_refused "cannot read" --outline missing.json --measures
: >bad.json
expect_error "--section does not take a figure of one's own" --outline bad.json --section axis \
  --png p.png
expect_error "--sheet does not take a figure of one's own" --outline bad.json --sheet s.pdf
expect_error "--net does not take a figure of one's own" --outline bad.json --net --png p.png
expect_error "--figure and --outline: give one of them" --outline bad.json --figure 1 --measures

mkdir out
# The ten figures written out and read back: the same profile and the same cuts.
for n in 1 2 3 4 5 6 7 8 9 10; do
  "$bin" --figure "$n" --measures --json >out/own.json || fail "figure $n: --measures --json"
  for cut in axis across:0 across:2.5 across:4 across:7; do
    "$bin" --figure "$n" --measures --json --section "$cut" >out/want.json
    "$bin" --outline out/own.json --measures --json --section "$cut" >out/got.json ||
      fail "figure $n read back: refused: $(cat out/got.json)"
    python3 - out/want.json out/got.json <<'PY' || fail "figure $n read back, $cut: not the same"
import json, sys
want, got = (json.load(open(f)) for f in sys.argv[1:])
assert got["figure"] == 0 and got["unit"] == "cm", got
assert got["profile"] == want["profile"], (want["profile"], got["profile"])
assert got.get("cut") == want.get("cut"), (want.get("cut"), got.get("cut"))
PY
  done
done

# Figures drawn freely, their cuts by the rules: an L-shape on the axis (a disc as wide as the
# part of the L at that height) and a triangle apart from it (a ring: by similar triangles the
# outer radius at height y is 6 - 4y/6).
polygon 0 0 6 0 6 2 2 2 2 8 0 8 >out/l.json
polygon 2 0 6 0 2 6 >out/triangle.json
cases=(
  "l.json across:1 disc 6"
  "l.json across:5 disc 2"
  "l.json across:8.5 none"
  "triangle.json across:3 ring 2 4"
  "triangle.json across:4.5 ring 2 3"
  "triangle.json across:6 point-or-circle 2"
)
for c in "${cases[@]}"; do
  read -r file cut shape radii <<<"$c"
  "$bin" --outline "out/$file" --measures --json --section "$cut" >out/cut.json ||
    fail "$c: refused: $(cat out/cut.json)"
  python3 - out/cut.json "$shape" "${radii:-}" <<'PY' || fail "$c: $(cat out/cut.json)"
import json, sys
cut = json.load(open(sys.argv[1]))["cut"]
shape, radii = sys.argv[2], [float(r) for r in sys.argv[3].split()]
# The triangle's apex lies 2 cm from the axis: turned, it is a circle of radius 2.
assert cut["shape"] == ("circle" if shape == "point-or-circle" else shape), cut
assert len(cut["radii"]) == len(radii), cut
assert all(abs(a - b) < 1e-9 for a, b in zip(cut["radii"], radii)), cut
PY
done
# Its lines for a teacher, in both languages.
for lang in C.UTF-8 ja_JP.UTF-8; do
  env -u LC_ALL LANG=$lang "$bin" --outline out/triangle.json --measures >out/lines.txt ||
    fail "$lang: the lines refused"
  [ -s out/lines.txt ] || fail "$lang: no lines"
done
grep -q "自分の図形" <(env -u LC_ALL LANG=ja_JP.UTF-8 "$bin" --outline out/l.json --measures) ||
  fail "the Japanese lines do not name the figure 自分の図形"
# Swept with the stages of the ten, as the trace shows its lines: the figure, placed at 20 px to
# the centimetre about the picture's middle row (its corners at 319 + 20r), each corner turning
# on an ellipse a quarter as tall as it is wide about its row, the outline's chords on those
# ellipses, the thick figure after them.
"$bin" --outline out/triangle.json --trace out/t.jsonl --stages out/st --gif out/t.gif \
  --png out/t.png || fail "the triangle's sweep refused"
for stage in 1-figure 2-sweep 3-outline 4-thick; do
  [ -s "out/st/$stage.png" ] || fail "the triangle's sweep: no $stage picture"
done
[ -s out/t.gif ] && [ -s out/t.png ] || fail "the triangle's sweep: no GIF or PNG"
python3 - out/t.jsonl <<'PY' || fail "the triangle's sweep against its rims"
import json, math, sys
ops = [json.loads(l) for l in open(sys.argv[1])]
last_cls = max(i for i, o in enumerate(ops) if o["op"] == "cls")
lines = [o for o in ops[last_cls:] if o["op"] == "line"]
# Triangle (2,0) (6,0) (2,6), 6 cm high: rows from 200 - 60 = 140 (y = 6) to 260 (y = 0).
corners = {(359, 260), (439, 260), (359, 140)}
figure = [((o["x1"], o["y1"]), (o["x2"], o["y2"])) for o in lines[:3]]
assert all(o["color"] == 11 for o in lines[:3]), lines[:3]
assert {p for e in figure for p in e} == corners, figure
rims = [(40, 260, 10), (120, 260, 30), (40, 140, 10)]
def on_rim(x, y):
    return any(abs(math.hypot((x - 319) / a, (y - yc) / b) - 1) <= 1.0 / b
               for a, yc, b in rims)
sweep = [o for o in lines[3:] if o["color"] in (3, 11)]
chords = [o for o in lines if o["color"] == 15]
thick = [o for o in lines if o["color"] == 5]
assert len(sweep) >= 3 * 20 and len(chords) >= 3 * 20 and thick, (len(sweep), len(chords))
for o in sweep + chords:
    for x, y in ((o["x1"], o["y1"]), (o["x2"], o["y2"])):
        assert on_rim(x, y), ("off every rim", o)
# Each rim traced all the way round by the chords: its lowest and highest points reached.
for a, yc, b in rims:
    ys = [o["y1"] for o in chords if abs(math.hypot((o["x1"] - 319) / a, (o["y1"] - yc) / b) - 1) <= 1.0 / b]
    assert ys and max(ys) >= yc + b - 1 and min(ys) <= yc - b + 1, (a, yc, b)
# The thick figure stays inside the triangle it thickens.
for o in thick:
    for x, y in ((o["x1"], o["y1"]), (o["x2"], o["y2"])):
        assert 359 <= x <= 439 and 140 <= y <= 260, o
PY
# A round figure: the torus's circle (centre 9 cm out, radius 4 cm) drawn as short chords on
# its circle on the screen, centre (319 + 180, 200), radius 80.
"$bin" --figure 9 --measures --json >out/torus.json
"$bin" --outline out/torus.json --trace out/torus.jsonl || fail "the torus's sweep refused"
python3 - out/torus.jsonl <<'PY' || fail "the torus's figure off its circle"
import json, math, sys
ops = [json.loads(l) for l in open(sys.argv[1])]
last_cls = max(i for i, o in enumerate(ops) if o["op"] == "cls")
figure = []
for o in ops[last_cls:]:
    if o["op"] != "line": continue
    if o["color"] != 11: break
    figure.append(o)
assert len(figure) >= 8, figure
for o in figure:
    for x, y in ((o["x1"], o["y1"]), (o["x2"], o["y2"])):
        assert abs(math.hypot(x - 499, y - 200) - 80) <= 1, o
PY
# The ten figures' own screens are untouched by it: figure 4's keys lead to the sweep, but
# the frustum is swept as ever.
"$bin" --figure 4 --trace out/f4.jsonl && grep -q '"x2":444,"y2":120' out/f4.jsonl ||
  fail "figure 4 is no longer the frustum"

expect_refused_among "--at 9999: figure out/triangle.json turns through" \
  --outline out/triangle.json --png out/p.png --at 9999
[ -e out/p.png ] && fail "--at past the last position wrote its picture"

# Standard input, as a tool pipes it.
"$bin" --outline - --measures --json <out/l.json >out/stdin.json || fail "--outline - refused"

[ "$failures" -eq 0 ]
