#!/usr/bin/env bash
# Remakes docs/sweep.gif, the animation at the top of README.md: figure 1 (fast, widest
# interval) from its generating figure to the thick figure, cut from the program's own
# --gif of the whole run. Needs ImageMagick.
# Usage: tools/make-readme-gif.sh [path/to/kaitentai [output file]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
out=${2:-$root/docs/sweep.gif}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Grid, the two settings, then the figure, the sweep, the outline and the thick figure.
keys="ENTER ENTER ENTER ENTER ENTER ENTER"
"$bin" --headless --keys "$keys" --gif "$work/run.gif" --stages "$work/stages" --hold 1.5
# The fourth wait shows the generating figure: the animation starts at the frame that does.
figure=$work/stages/stage-004.png
convert "$work/run.gif" -coalesce "$work/frame-%04d.png"
first=
for f in "$work"/frame-*.png; do
  if [ "$(compare -metric AE "$f" "$figure" null: 2>&1 || true)" = 0 ]; then
    first=$(basename "$f" .png)
    first=$((10#${first#frame-}))
    break
  fi
done
[ -n "$first" ] || { echo "no frame shows the generating figure" >&2; exit 1; }
convert "$work/run.gif" -coalesce -delete "0-$((first - 1))" -layers OptimizePlus \
  -loop 0 "$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"
