#!/usr/bin/env bash
# 投影図 in Chromium: the panel's views against --projection. Args: <kaitentai binary> <source
# dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/projections-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/projections_test.js" "$web/site" "$bin" "$work/projections"
