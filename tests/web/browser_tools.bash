# Shared by the browser tests: their arguments, the tools they need, and the web build.
# Sourced with the test's arguments: <kaitentai binary> <source dir>. Exits 77 (skipped) where
# the tools are missing; on CI ./test fails a skipped test of the normal build.
bin=$(realpath "$1")
src=$(realpath "$2")
build=$(dirname "$bin")
work=$build/web-test
# The web build the browser tests share, in the build folder of the program they test: a second
# build folder (the sanitizers') never shares it, and ./run --web keeps build-web/ to itself.
# shellcheck disable=SC2034  # the sourcing tests use it
web=$build/web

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

# build_site DIR LOG: the web build into DIR (the site is DIR/site); its output goes to LOG and
# is shown only when it fails.
build_site() {
  if ! "$src/web/build.sh" "$src" "$1" "$build/glyphgen" "$bin" >"$2" 2>&1; then
    cat "$2"
    exit 1
  fi
}
