#!/usr/bin/env bash
# The on-screen keys light what the program takes now, in Chromium, by keyboard, mouse and
# touch; leaves pictures of the key row at phone, projector and laptop sizes in the work folder.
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
[ -d "$work/node_modules/playwright-core" ] || skip "playwright-core is not in $work (./test installs it)"

mkdir -p "$work"
if ! "$src/web/build.sh" "$src" "$src/build-web" "$build/glyphgen" "$bin" >"$work/keys-build.log" 2>&1; then
  cat "$work/keys-build.log"
  exit 1
fi
NODE_PATH=$work/node_modules node "$src/tests/web/keys_test.js" "$src/build-web/site" "$bin" "$work/keys"
