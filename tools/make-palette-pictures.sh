#!/usr/bin/env bash
# Regenerates docs/palette/: the same screens in the classic and the safe palette, and the
# settings screen as a pupil with deuteranopia sees it (Machado, Oliveira and Fernandes 2009,
# full severity, applied in linear RGB by ImageMagick).
# Usage: tools/make-palette-pictures.sh [path/to/kaitentai [output directory]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
out=${2:-$root/docs/palette}
mkdir -p "$out"

# The speed confirmed and the interval current; the torus at its end.
declare -A screens=(
  [settings]="ENTER ENTER"
  [torus]="$("$(dirname "$bin")/figure_routes" --keys 9)"
)
deuteranopia="0.367322 0.860646 -0.227968 0.280085 0.672501 0.047413 -0.011820 0.042940 0.968881"

for screen in "${!screens[@]}"; do
  for palette in classic safe; do
    "$bin" --headless --keys "${screens[$screen]}" --palette "$palette" \
      --png "$out/$screen-$palette.png"
  done
done
for palette in classic safe; do
  convert "$out/settings-$palette.png" -colorspace RGB -color-matrix "$deuteranopia" \
    -colorspace sRGB -strip "$out/settings-$palette-deuteranopia.png"
done
echo "wrote $out"
