#!/usr/bin/env bash
# --measures' volumes, surface areas and nets against the first-year formulas stated here
# from the figures' own words, against a numerical integration of each profile, and the nets'
# pieces against the solid they unroll from; the same numbers in a teacher's lines.
set -u
bin=$(realpath "$1")
fixtures=()
. "$(dirname "$0")/cli_expect.bash"

# A net is a picture in place of --png's: refused without one, or beside another view.
expect_error "--net goes with --png" --figure 2 --net --gif g.gif
expect_error "--section and --net: give one of them" --figure 2 --net --section axis --png p.png
expect_error "--at and --net: give one of them" --figure 2 --net --at 3 --png p.png
expect_error "give it without --net" --figure 2 --measures --net
expect_error "--net goes with --figure" --net --png p.png

"$bin" --figure all --measures --json >all.jsonl || fail "--figure all --measures --json"
python3 - all.jsonl <<'PY' || fail "the volumes, areas and nets"
import json, math, sys

pi = math.pi
def frustum(a, b, h):  # the frustum's own formula, not a cone less a cone
    return pi * h * (a * a + a * b + b * b) / 3
def frustum_side(a, b, h):
    return pi * (a + b) * math.hypot(b - a, h)

# Figure: (volume, surface area), by the formulas, from the lengths the figures state.
want = {
    1: (pi * 6**2 * 13, 2 * pi * 6**2 + 2 * pi * 6 * 13),
    2: (pi * 6**2 * 12 / 3, pi * 6**2 + pi * 6 * math.hypot(6, 12)),
    3: (2 * pi * 8**2 * 5 / 3, 2 * pi * 8 * math.hypot(8, 5)),
    4: (frustum(6, 10, 8), pi * 6**2 + pi * 10**2 + frustum_side(6, 10, 8)),
    5: (4 / 3 * pi * 7**3, 4 * pi * 7**2),
    6: (2 * frustum(4, 12, 5) - pi * 4**2 * 10, 2 * frustum_side(4, 12, 5) + 2 * pi * 4 * 10),
    7: (frustum(4, 10, 10) - pi * 4**2 * 10,
        pi * (10**2 - 4**2) + frustum_side(4, 10, 10) + 2 * pi * 4 * 10),
    8: (pi * (12**2 - 5.5**2) * 6.5, 2 * pi * (12**2 - 5.5**2) + 2 * pi * (12 + 5.5) * 6.5),
    # Pappus: the area (or the outline) times the path of its centroid.
    9: (pi * 4**2 * 2 * pi * 9, 2 * pi * 4 * 2 * pi * 9),
    10: (pi * 3.5**2 / 2 * 2 * pi * (4.5 + 4 * 3.5 / (3 * pi)),
         pi * 3.5 * 2 * pi * (4.5 + 2 * 3.5 / pi) + 7 * 2 * pi * 4.5),
}

def outline(profile, steps=4000):
    """The profile as one closed polyline, each piece in the direction the outline passes it."""
    runs = []
    for piece in profile:
        if "line" in piece:
            (r0, y0), (r1, y1) = piece["line"]
            pts = [(r0 + (r1 - r0) * i / steps, y0 + (y1 - y0) * i / steps) for i in range(steps + 1)]
        else:
            a = piece["arc"]
            (cr, cy), rad = a["centre"], a["radius"]
            pts = []
            for i in range(steps + 1):
                t = math.radians(a["from"] + (a["to"] - a["from"]) * i / steps)
                pts.append((cr + rad * math.cos(t), cy + rad * math.sin(t)))
        if runs and math.dist(runs[-1][-1], pts[0]) > 1e-6:
            pts.reverse()
        runs.append(pts)
    return [p for run in runs for p in run]

def integrated(profile):
    # Green's theorem: V = 2π ∬ r dA = π ∮ r² dy; the surface is 2π ∮ r ds (nothing on the axis).
    pts = outline(profile)
    v = s = 0.0
    for (r0, y0), (r1, y1) in zip(pts, pts[1:] + pts[:1]):
        v += pi * (r0 * r0 + r0 * r1 + r1 * r1) / 3 * (y1 - y0)
        s += 2 * pi * (r0 + r1) / 2 * math.hypot(r1 - r0, y1 - y0)
    return abs(v), s

def piece_area(p):
    k = p["count"]
    if p["shape"] == "rectangle":
        return k * p["width"] * p["height"]
    if p["shape"] == "circle":
        return k * pi * p["radius"] ** 2
    if p["shape"] == "ring":
        return k * pi * (p["radius"] ** 2 - p["inner_radius"] ** 2)
    inner = p.get("inner_radius", 0)
    return k * p["angle"] / 360 * pi * (p["radius"] ** 2 - inner**2)

bad = 0
def check(ok, what):
    global bad
    if not ok:
        print("FAIL:", what)
        bad += 1

def near(a, b, rel):
    return abs(a - b) <= rel * abs(b)

for line in open(sys.argv[1]):
    s = json.loads(line)
    n = s["figure"]
    vol, area = s["volume"], s["surface_area"]
    wv, ws = want[n]
    for name, got, w in (("volume", vol, wv), ("surface area", area, ws)):
        check(near(got["value"], w, 1e-4), f"figure {n}: {name} {got['value']}, formula {w}")
        if "pi_times" in got:
            check(near(got["pi_times"] * pi, w, 1e-4), f"figure {n}: {name} pi_times {got['pi_times']}")
        if "pi_squared_times" in got:
            check(near(got["pi_squared_times"] * pi * pi, w, 1e-4), f"figure {n}: {name} π²")
        # The parts add and take away to the total.
        total = sum((1 if p["sign"] == "+" else -1) * p["value"] for p in got["parts"])
        check(near(total, got["value"], 1e-9), f"figure {n}: {name}'s parts make {total}")
        # Beyond the first year exactly where a curved surface needs Pappus.
        check(("advanced" in got) == (n in (9, 10)), f"figure {n}: {name} advanced or not")
    # A multiple of π where the formulas leave one; the torus of π².
    check(("pi_times" in vol) == (n <= 8), f"figure {n}: pi_times {vol}")
    check(("pi_squared_times" in vol) == (n == 9), f"figure {n}: pi_squared_times")
    iv, isurf = integrated(s["profile"])
    check(near(vol["value"], iv, 5e-3), f"figure {n}: volume {vol['value']}, integrated {iv}")
    check(near(area["value"], isurf, 5e-3), f"figure {n}: area {area['value']}, integrated {isurf}")

    pieces = s["net"]["pieces"]
    if n in (5, 9, 10):
        none = s["net"].get("none", {})
        check(not pieces and none.get("ja") and none.get("en"), f"figure {n}: a net, or no reason")
        continue
    # The net covers exactly the surface.
    covered = sum(piece_area(p) for p in pieces)
    check(near(covered, ws, 1e-4), f"figure {n}: the net's pieces cover {covered}, not {ws}")
    for p in pieces:
        if p["shape"] in ("sector", "annulus_sector"):
            # The arc wraps the base: its angle is 360 × arc / (2π × radius), the inner the same.
            check(abs(p["angle"] - 360 * p["arc"] / (2 * pi * p["radius"])) < 0.1,
                  f"figure {n}: {p}")
            if "inner_radius" in p:
                check(near(p["inner_arc"] / p["inner_radius"], p["arc"] / p["radius"], 1e-6),
                      f"figure {n}: the inner arc's angle {p}")

# The cone: a sector of the slant height, angle 360 × r / ℓ, its arc the base's circumference.
cone = [json.loads(l) for l in open(sys.argv[1])][1]["net"]["pieces"]
l = math.hypot(6, 12)
sector = [p for p in cone if p["shape"] == "sector"][0]
check(abs(sector["angle"] - 360 * 6 / l) < 0.1 and near(sector["radius"], l, 1e-6),
      f"the cone's sector {sector}")
check(near(sector["arc"], 2 * pi * 6, 1e-6), "the cone's arc is not the base's circumference")
check([p["shape"] for p in cone] == ["sector", "circle"], f"the cone's pieces {cone}")
sys.exit(1 if bad else 0)
PY

# A figure of one's own has no working of record: no rows claim one.
sed -n 2p all.jsonl >cone.json
"$bin" --outline cone.json --measures --json >own.jsonl || fail "--outline --measures --json"
python3 -c 'import json, sys
own = json.load(open(sys.argv[1]))
sys.exit(any(k in own for k in ("volume", "surface_area", "net", "lengths")))' own.jsonl ||
  fail "a figure of one's own claims a working: $(cat own.jsonl)"

# A teacher's lines give the same totals to one decimal, in either language.
for lang in C ja_JP.UTF-8; do
  LC_ALL=$lang "$bin" --figure all --measures >"lines-$lang.txt" || fail "$lang: --measures"
  for value in 1470.3 716.3 452.4 366.0 1642.0 876.8 1436.8 615.8 2842.4 723.7 662.8; do
    grep -q "≈ $value cm" "lines-$lang.txt" || fail "$lang: $value not among the lines"
  done
done

# The nets as pictures: one a figure, all ten into a folder.
"$bin" --figure 2 --net --png-scale 2 --png cone.png >/dev/null || fail "--figure 2 --net --png"
"$bin" --figure all --net --paper --png nets >/dev/null || fail "--figure all --net --png nets"
python3 - cone.png nets <<'PY' || fail "the net pictures"
import os, struct, sys
def size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])
w, h = size(sys.argv[1])
# At 2x the sector alone, ℓ = √180 cm at 10 px to the cm, is wider than 2 × 134 px.
assert w >= 2 * 2 * 134 and h >= 2 * (134 + 120), (w, h)
names = sorted(os.listdir(sys.argv[2]))
assert names == [f"figure-{n:02d}.png" for n in range(1, 11)], names
for n in names:
    size(os.path.join(sys.argv[2], n))
PY

[ "$failures" -eq 0 ] || exit 1
echo "volumes: formulas, integration and nets agree"
