#!/usr/bin/env bash
# 切り口 in Chromium: the panel's cuts against --section. Args: <kaitentai binary> <source
# dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/cuts-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/cuts_test.js" "$web/site" "$bin" "$work/cuts"
