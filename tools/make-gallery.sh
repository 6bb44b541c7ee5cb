#!/usr/bin/env bash
# Regenerates docs/gallery/figure-N.png: the final picture of each figure, at the menu that
# follows its simulation, from the headless mode with the first speed and interval.
# Usage: tools/make-gallery.sh [path/to/kaitentai [output directory [trace directory]]]
# With a trace directory, each run's trace is kept there as figure-N.jsonl.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
out=${2:-$root/docs/gallery}
traces=${3:-}
mkdir -p "$out" ${traces:+"$traces"}

# Each line: the figure, the Enters its stages wait for, the arrow keys to its grid cell; the
# build writes the file beside the program from the figure records.
while read -r w prompts arrows; do
  [[ -z $w || $w == \#* ]] && continue
  # Take the figure, the first speed and interval, then one Enter per stage.
  keys="$arrows ENTER ENTER ENTER"
  for ((k = 0; k < prompts; ++k)); do keys="$keys ENTER"; done
  args=(--headless --keys "$keys" --png "$out/figure-$w.png")
  [[ -n $traces ]] && args+=(--trace "$traces/figure-$w.jsonl")
  "$bin" "${args[@]}"
done <"$(dirname "$bin")/simulation_routes.txt"
echo "wrote $out/figure-1.png ... figure-10.png"
