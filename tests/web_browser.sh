#!/usr/bin/env bash
# The browser build in Chromium: canvas pixels equal to the headless picture for the same keys,
# typed and clicked; no console errors; an idle page that rests.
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
  skip "the browser test runs with the normal build"
fi
command -v emcmake >/dev/null || skip "emscripten is not installed (./test installs it)"
[ -x /usr/bin/chromium ] || skip "chromium is not installed (./test installs it)"
[ -x "$build/glyphgen" ] || skip "no host glyphgen in $build"
[ -d "$work/node_modules/playwright-core" ] && [ -d "$work/node_modules/pngjs" ] ||
  skip "playwright-core and pngjs are not in $work (./test installs them)"

if ! "$src/web/build.sh" "$src" "$src/build-web" "$build/glyphgen" >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  exit 1
fi
NODE_PATH=$work/node_modules node "$src/tests/web/browser_test.js" \
  "$src/build-web/site" "$bin" "$work/out"
