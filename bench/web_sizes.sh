#!/usr/bin/env bash
# What a host serves: the browser build's site folder, file by file, in bytes and as gzip -9
# (about what a host that compresses sends), with the program, the one file and the hosted page
# (every file but the one file, which a pupil loads instead of it) first.
# Usage: bench/web_sizes.sh [path/to/build-web/site]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$root/build-web/site}
commas() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
row() { echo "| $1 | $(echo "$2" | commas) | $(echo "$3" | commas) |"; }
bytes=0
zipped=0
for f in "$site"/*; do
  [ "${f##*/}" = kaitentai.html ] && continue
  bytes=$((bytes + $(wc -c <"$f")))
  zipped=$((zipped + $(gzip -9c "$f" | wc -c)))
done
printf '| what | bytes | gzip -9 |\n|---|---:|---:|\n'
for f in kaitentai.wasm kaitentai.html; do
  row "$f" "$(wc -c <"$site/$f")" "$(gzip -9c "$site/$f" | wc -c)"
done
row "the hosted page" "$bytes" "$zipped"
