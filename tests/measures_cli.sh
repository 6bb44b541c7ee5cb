#!/usr/bin/env bash
# --measures: every figure's solid as JSON a tool reads (valid, its profile the figure on the
# screen in proportion, its cut by the formulas) and as lines for a teacher in either
# language; the options that do not go with it refused with one line; and the cut pictures'
# pixel heights, with or without px, the same picture.
set -u
bin=$(realpath "$1")
fixtures=()
. "$(dirname "$0")/cli_expect.bash"

expect_error "--json goes with --measures" --figure 1 --json
expect_error "--measures goes with --figure" --measures
expect_error "--measures prints the measures and runs no figure: give it without --png" \
  --figure 1 --measures --png p.png
expect_error "without --speed" --figure 1 --measures --speed slow
expect_error "--measures takes the height of a cut in centimetres" --figure 1 --measures \
  --section across:5px
for v in across:x across:1..5 across:5mm across:; do
  expect_error "--section takes axis, or across:H" --figure 1 --measures --section "$v"
done

mkdir out
"$bin" --figure all --measures --json >out/all.jsonl || fail "--figure all --measures --json"
[ "$(wc -l <out/all.jsonl)" -eq 10 ] || fail "not one line for each of the ten figures"
n=0
while IFS= read -r line; do
  n=$((n + 1))
  python3 -m json.tool <<<"$line" >/dev/null || fail "figure $n: not valid JSON: $line"
done <out/all.jsonl

# The figures on the screen in pixels, from the screen's rules: r from the axis (the sweep's
# radii), y up from the figure's lowest row; the corners of the straight sides, and the
# circles as centre and radius. The sphere on the screen is seen from slightly above, so only
# its width is its own: as a solid it is as tall as it is wide.
python3 - out/all.jsonl <<'PY' || fail "the profiles against the screen"
import json, math, sys

screen = {
    1: ([(0, 0), (120, 0), (120, 260), (0, 260)], []),
    2: ([(0, 0), (120, 0), (0, 240)], []),
    3: ([(0, 0), (165, 104), (0, 208)], []),
    4: ([(0, 0), (205, 0), (125, 160), (0, 160)], []),
    5: ([(0, 0), (0, 280)], [((0, 140), 140)]),
    6: ([(84, 0), (244, 104), (84, 208)], []),
    7: ([(84, 0), (213, 0), (84, 208)], []),
    8: ([(114, 0), (244, 0), (244, 130), (114, 130)], []),
    9: ([], [((174, 78), 78)]),
    10: ([(94, 0), (94, 144)], [((94, 72), 72)]),
}
bad = 0
for number, line in enumerate(open(sys.argv[1]), 1):
    solid = json.loads(line)
    assert solid["figure"] == number and solid["unit"] == "cm" and "cut" not in solid, line
    assert solid["name"]["ja"] and solid["name"]["en"], line
    points, circles = set(), []
    for piece in solid["profile"]:
        if "line" in piece:
            points.update(tuple(p) for p in piece["line"])
        else:
            a = piece["arc"]
            circles.append((tuple(a["centre"]), a["radius"]))
            for angle in (a["from"], a["to"]):
                if a["to"] - a["from"] < 360:
                    t = math.radians(angle)
                    points.add((a["centre"][0] + a["radius"] * math.cos(t),
                                a["centre"][1] + a["radius"] * math.sin(t)))
    want_points, want_circles = screen[number]
    ys = [p[1] for p in want_points] + [c[1] + s * r for c, r in want_circles for s in (-1, 1)]
    rs = [p[0] for p in want_points] + [c[0] + r for c, r in want_circles]
    true_ys = [p[1] for p in points] + [c[1] + s * r for c, r in circles for s in (-1, 1)]
    true_rs = [p[0] for p in points] + [c[0] + r for c, r in circles]
    if number == 5:
        scale = max(rs) / max(true_rs)
    else:
        scale = (max(ys) - min(ys)) / (max(true_ys) - min(true_ys))
    room = 0.03 * max(max(rs), max(ys) - min(ys))

    def near(a, b):
        return math.dist((a[0] * scale, a[1] * scale), b) <= room

    for p in points:
        if not any(near(p, q) for q in want_points):
            print(f"figure {number}: corner {p} is nowhere near the screen's", want_points); bad += 1
    for q in want_points:
        if not any(near(p, q) for p in points):
            print(f"figure {number}: the screen's corner {q} has none near it in", sorted(points)); bad += 1
    for (c, r), (wc, wr) in zip(sorted(circles), sorted(want_circles)):
        if not near(c, wc) or abs(r * scale - wr) > room:
            print(f"figure {number}: circle {c} {r} is not the screen's {wc} {wr}"); bad += 1
    if len(circles) != len(want_circles):
        print(f"figure {number}: {len(circles)} circles, not {len(want_circles)}"); bad += 1
sys.exit(1 if bad else 0)
PY

# The cut at a height in centimetres, decimals allowed, by the formulas: similar triangles,
# the sphere's and the circle's sqrt(R^2 - d^2); none above a solid, a circle at a tangent.
for h in 3.5 8 20; do
  "$bin" --figure all --measures --json --section "across:$h" >"out/cut-$h.jsonl" ||
    fail "--measures --json --section across:$h"
done
python3 - <<'PY' || fail "the cuts in the JSON"
import json, math
def cuts(h):
    return {s["figure"]: s["cut"] for s in map(json.loads, open(f"out/cut-{h}.jsonl"))}
want = {
    ("3.5", 1): ("disc", [6]),
    ("3.5", 2): ("disc", [6 * (12 - 3.5) / 12]),
    ("3.5", 5): ("disc", [math.sqrt(7**2 - 3.5**2)]),
    ("3.5", 8): ("ring", [5.5, 12]),
    ("3.5", 9): ("ring", [9 - math.sqrt(4**2 - 0.5**2), 9 + math.sqrt(4**2 - 0.5**2)]),
    ("8", 4): ("disc", [6]),
    ("8", 9): ("circle", [9]),
    ("8", 8): ("none", []),
    ("20", 1): ("none", []),
}
bad = 0
for (h, figure), (shape, radii) in want.items():
    cut = cuts(h)[figure]
    ok = cut["plane"] == "across" and cut["height"] == float(h)
    ok = ok and cut["shape"] == shape and len(cut["radii"]) == len(radii)
    ok = ok and all(abs(a - b) < 1e-6 for a, b in zip(cut["radii"], radii))
    if not ok:
        print(f"figure {figure} at {h} cm: {cut}, not {shape} {radii}"); bad += 1
raise SystemExit(1 if bad else 0)
PY

# Through the axis: one shape where the figure stands on the axis, twice as wide as the solid's
# radius; two apart by the hole's width where it stands apart from it.
"$bin" --figure all --measures --json --section axis >out/axis.jsonl || fail "--section axis"
python3 - <<'PY' || fail "the cuts through the axis in the JSON"
import json
want = {1: (1, 12, 13, None), 5: (1, 14, 14, None), 8: (2, 24, 6.5, 11), 9: (2, 26, 8, 10)}
bad = 0
for s in map(json.loads, open("out/axis.jsonl")):
    if s["figure"] not in want:
        continue
    cut = s["cut"]
    got = (len(cut["outlines"]), cut["width"], cut["height"], cut.get("between"))
    if cut["plane"] != "axis" or got != want[s["figure"]]:
        print(f"figure {s['figure']} through the axis: {got}, not {want[s['figure']]}"); bad += 1
raise SystemExit(1 if bad else 0)
PY

# The same for a teacher: the figure, each measure and the cut, one line each, before the
# workings, the cut's radius on its line; in Japanese where the locale says so, and English
# otherwise.
for lang in C ja_JP.UTF-8; do
  LC_ALL=$lang "$bin" --figure 5 --measures --section across:3.5 >out/lines.txt 2>out/err.txt ||
    fail "$lang: --measures lines"
  sed -n 3p out/lines.txt | grep -q '6\.06' ||
    fail "$lang: the cut's radius 6.06 not on the third line: $(cat out/lines.txt)"
  [ "$(grep -c '6\.06' out/lines.txt)" -eq 1 ] || fail "$lang: 6.06 more than once: $(cat out/lines.txt)"
  [ -s out/err.txt ] && fail "$lang: something on standard error: $(cat out/err.txt)"
  if [ "$lang" = C ]; then
    is_japanese "$(cat out/lines.txt)" && fail "Japanese in the English lines: $(cat out/lines.txt)"
  else
    is_japanese "$(cat out/lines.txt)" || fail "the Japanese lines are not Japanese: $(cat out/lines.txt)"
  fi
done
"$bin" --figure 1,9 --measures >out/two.txt || fail "--figure 1,9 --measures"
[ "$(grep -c '^$' out/two.txt)" -eq 1 ] || fail "not one empty line between two figures: $(cat out/two.txt)"

# The pictures take centimetres too, and pixels of the screen's picture with px: 20 to the
# centimetre.
"$bin" --figure 2 --section across:2 --png out/a.png || fail "the cut picture at 2"
"$bin" --figure 2 --section across:40px --png out/b.png || fail "the cut picture at 40px"
"$bin" --figure 2 --section across:2cm --png out/c.png || fail "the cut picture at 2cm"
cmp -s out/a.png out/b.png || fail "across:40px is not the picture of across:2"
cmp -s out/a.png out/c.png || fail "across:2cm is not the picture of across:2"

[ "$failures" -eq 0 ] || exit 1
echo "measures: JSON, lines, cuts and refusals as stated"
