#!/usr/bin/env bash
# The page from the class server in Chromium: its policy allows all the page does, and a new
# version whose files arrive out of order is taken only whole (tests/web/update_test.js). Over
# plain http, where browsers run no service worker, new versions put in place as the build does
# while pupils load the page: each load gets one version whole (tests/serve_update.py).
# Args: <kaitentai binary> <source dir>; skipped without the tools (tests/web/browser_tools.bash).
# shellcheck disable=SC2154  # src, bin and work are browser_tools.bash's
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/update-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/update_test.js" \
  "$src" "$web/site" "$bin" "$work/update"
python3 "$src/tests/serve_update.py" "$src" "$web/site" "$work/plain-update"
