#!/usr/bin/env bash
# The browser build in Chromium: canvas pixels equal to the headless picture for the same keys,
# typed and clicked; no console errors; an idle page that rests.
# Args: <kaitentai binary> <source dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/browser_test.js" \
  "$web/site" "$bin" "$work/out"
