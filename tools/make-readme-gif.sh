#!/usr/bin/env bash
# Remakes docs/sweep.gif, the animation at the top of README.md: figure 1 (fast, widest
# interval) from its generating figure to the thick figure, cut from the program's own --gif
# of the figure's route, the keys the routes tool gives for it. Needs ImageMagick.
# Usage: tools/make-readme-gif.sh [path/to/kaitentai [output file]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
out=${2:-$root/docs/sweep.gif}
routes=$(dirname "$bin")/figure_routes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The route from the grid through every stage to the menu after the simulation. A stage's
# picture is written at each wait, before its key: the generating figure's at the wait after
# the keys to the simulation's start, the thick figure's at the one before the menu.
read -r -a keys <<<"$("$routes" --keys 1 1 1)"
read -r -a start <<<"$("$routes" --start-keys 1 1 1)"
"$bin" --headless --keys "${keys[*]}" --gif "$work/run.gif" --stages "$work/stages" --hold 1.5
stage() { printf '%s/stages/stage-%03d.png' "$work" "$1"; }
figure=$(stage $((${#start[@]} + 1)))
thick=$(stage "${#keys[@]}")
convert "$work/run.gif" -coalesce "$work/frame-%04d.png"
# The frames that show a stage's picture, by number from 0.
showing() {
  local f
  for f in "$work"/frame-*.png; do
    if [ "$(compare -metric AE "$f" "$1" null: 2>&1 || true)" = 0 ]; then
      f=$(basename "$f" .png)
      echo $((10#${f#frame-}))
    fi
  done
}
first=$(showing "$figure" | head -n 1)
last=$(showing "$thick" | tail -n 1)
[ -n "$first" ] || { echo "no frame shows the generating figure" >&2; exit 1; }
[ -n "$last" ] || { echo "no frame shows the thick figure" >&2; exit 1; }
convert "$work/run.gif" -coalesce -delete "$((last + 1))--1" -delete "0-$((first - 1))" \
  -layers OptimizePlus -loop 0 "$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"
