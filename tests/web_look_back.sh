#!/usr/bin/env bash
# 振り返り in Chromium: any position of the last sweep shown again as the headless program draws
# it. Args: <kaitentai binary> <source dir>; skipped without the tools
# (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/look-back-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/look_back_test.js" \
  "$web/site" "$bin" "$work/look-back"
