#!/usr/bin/env bash
# The page's palette toggle in Chromium: it recolours a waiting screen at once and a running
# sweep on its next frame, survives a reload, and never changes a picture's shapes.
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

# Its own web build, so that it can run beside the other browser test.
site_build=$src/build-web-palette
if ! "$src/web/build.sh" "$src" "$site_build" "$build/glyphgen" >"$work/palette-build.log" 2>&1; then
  cat "$work/palette-build.log"
  exit 1
fi
NODE_PATH=$work/node_modules node "$src/tests/palette_web.js" \
  "$site_build/site" "$bin" "$work/palette-out"
