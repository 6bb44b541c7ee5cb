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

# The build writes the routes beside the program from the figure records: one line a figure
# in the routes file, and each figure's keys to its menu at the first speed and interval.
routes=$(dirname "$bin")/figure_routes
while read -r w _; do
  [[ -z $w || $w == \#* ]] && continue
  args=(--headless --keys "$("$routes" --keys "$w")" --png "$out/figure-$w.png")
  [[ -n $traces ]] && args+=(--trace "$traces/figure-$w.jsonl")
  "$bin" "${args[@]}"
done <"$(dirname "$bin")/simulation_routes.txt"
echo "wrote $out/figure-1.png ... figure-10.png"
