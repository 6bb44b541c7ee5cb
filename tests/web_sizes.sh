#!/usr/bin/env bash
# The sizes BENCHMARKS.md gives the browser build (the program, the one file and the hosted
# page, in bytes and gzipped) are those of the site the sources build now, within 5 %.
# Args: <kaitentai binary> <source dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/sizes-build.log"
site=$web/site
hosted=()
for f in "$site"/*; do
  [ "${f##*/}" = kaitentai.html ] || hosted+=("$f")
done
sum() { cat "$@" | wc -c; }
zipped() {
  local total=0 f
  for f in "$@"; do total=$((total + $(gzip -9c "$f" | wc -c))); done
  echo "$total"
}

status=0
# check LABEL FILES...: the row of BENCHMARKS.md's table whose first cell is LABEL gives the
# files' bytes, then their gzip -9 bytes, each counted file by file.
check() {
  local label=$1 row said built what i
  shift
  row=$(awk -F'|' -v l=" $label " '$2 == l {print; exit}' "$src/BENCHMARKS.md")
  if [ -z "$row" ]; then
    echo "FAIL BENCHMARKS.md has no row for $label"
    status=1
    return
  fi
  built=("$(sum "$@")" "$(zipped "$@")")
  what=(bytes "gzip -9 bytes")
  for i in 0 1; do
    said=$(echo "$row" | awk -F'|' -v c=$((i + 3)) '{gsub(/[ ,]/, "", $c); print $c}')
    if ! [[ $said =~ ^[0-9]+$ ]]; then
      echo "FAIL BENCHMARKS.md gives $label no ${what[i]}: $row"
      status=1
    elif ((said * 100 < built[i] * 95 || said * 100 > built[i] * 105)); then
      echo "FAIL BENCHMARKS.md says $label is $said ${what[i]}; the build's is ${built[i]}"
      status=1
    else
      echo "ok   $label: $said ${what[i]} said, ${built[i]} built"
    fi
  done
}
check kaitentai.wasm "$site/kaitentai.wasm"
check kaitentai.html "$site/kaitentai.html"
check "the hosted page" "${hosted[@]}"
exit $status
