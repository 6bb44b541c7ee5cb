#!/usr/bin/env bash
# The page as pupils get it: the one-file page from file://, the hosted page offline and after
# an update, what installing needs; and dist/kaitentai.html is what the sources build now.
# Args: <kaitentai binary> <source dir>. Exits 77 (skipped) where the tools are missing.
set -euo pipefail
bin=$(realpath "$1")
src=$(realpath "$2")
build=$(dirname "$bin")
work=$build/web-test

skip() {
  echo "skipped: $*"
  exit 77
}
if grep -q '^KAITENTAI_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  skip "the browser tests run with the normal build"
fi
command -v emcmake >/dev/null || skip "emscripten is not installed (./test installs it)"
[ -x /usr/bin/chromium ] || skip "chromium is not installed (./test installs it)"
[ -x "$build/glyphgen" ] || skip "no host glyphgen in $build"
[ -d "$work/node_modules/playwright-core" ] && [ -d "$work/node_modules/pngjs" ] ||
  skip "playwright-core and pngjs are not in $work (./test installs them)"

mkdir -p "$work"
if ! "$src/web/build.sh" "$src" "$src/build-web" "$build/glyphgen" "$bin" >"$work/page-build.log" 2>&1; then
  cat "$work/page-build.log"
  exit 1
fi
status=0
# The build is byte for byte reproducible (no dates, no paths: the same file from any build
# folder), so the committed page must equal the built one exactly.
if cmp -s "$src/build-web/site/kaitentai.html" "$src/dist/kaitentai.html"; then
  echo "ok   dist/kaitentai.html is what the sources build"
else
  echo "FAIL dist/kaitentai.html is not what the sources build: run tools/make-dist.sh and commit it"
  status=1
fi
NODE_PATH=$work/node_modules node "$src/tests/web/page_test.js" \
  "$src/build-web/site" "$bin" "$work/page" || status=1
exit $status
