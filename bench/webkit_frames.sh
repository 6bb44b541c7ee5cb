#!/usr/bin/env bash
# Frames the WebKit engine paints during the fast sweeps of figures 1, 8, 9 and 10, against the
# positions the program draws (BENCHMARKS.md). Needs what ./test installs: a normal build in
# build/, the browser tests' npm packages, WebKitWebDriver. Run from anywhere: bench/webkit_frames.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../tests/web/browser_tools.bash
. "$root/tests/web/browser_tools.bash" "$root/build/kaitentai" "$root"
# shellcheck source=../tests/web/webkit_session.bash
. "$root/tests/web/webkit_session.bash"
build_site "$root/build-web-webkit" "$work/frames-build.log"
NODE_PATH=$work/node_modules node "$root/bench/webkit_frames.js" "$root/build-web-webkit/site" "$bin" "$port" "$mini"
