#!/usr/bin/env bash
# Regenerates docs/gallery/figure-N.png: the final picture of each figure, at the menu that
# follows its simulation, from the headless mode with the first speed and interval.
# Usage: tools/make-gallery.sh [path/to/kaitentai [output directory]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
out=${2:-$root/docs/gallery}
mkdir -p "$out"

# Enter presses each figure waits for between its stages.
waits=(4 4 3 3 2 3 3 3 2 2)

for w in $(seq 1 10); do
  keys=""
  (( w > 5 )) && keys="DOWN"
  for ((k = 0; k < (w - 1) % 5; ++k)); do keys="$keys RIGHT"; done
  # Open the settings, take the first speed and interval, then one Enter per stage.
  keys="$keys ENTER ENTER ENTER"
  for ((k = 0; k < ${waits[w - 1]}; ++k)); do keys="$keys ENTER"; done
  "$bin" --headless --keys "$keys" --png "$out/figure-$w.png"
done
echo "wrote $out/figure-1.png ... figure-10.png"
