#!/usr/bin/env bash
# Every sweep position of every figure painted in Chromium, also on a processor slowed 4 and 6
# times. Args: <kaitentai binary> <source dir>; skipped without the tools
# (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/positions-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/positions_test.js" \
  "$web/site" "$bin" "$work/positions"
