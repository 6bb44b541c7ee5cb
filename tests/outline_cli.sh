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
  "$(polygon 0 0 4 0 0 16)"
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
expect_error "--outline goes with --measures" --outline bad.json --png p.png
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
# Standard input, as a tool pipes it.
"$bin" --outline - --measures --json <out/l.json >out/stdin.json || fail "--outline - refused"

[ "$failures" -eq 0 ]
