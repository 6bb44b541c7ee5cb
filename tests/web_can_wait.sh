#!/usr/bin/env bash
# Every function on the stack while the program waits for the page is one Asyncify was told
# can wait (page/can_wait.json): the page's program is linked again with the functions' names
# and a recorder of those stacks, and run through every figure in Chromium.
# Args: <kaitentai binary> <source dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/can-wait-build.log"
site=$work/can-wait-site
rm -rf "$site"
cp -r "$web/site" "$site"
# The page's own link line, with the names kept and the recorder after the program.
link=$web/page/CMakeFiles/kaitentai_web.dir/link.txt
cmd=$(sed -E "s# -o [^ ]*kaitentai\\.js# -o '$site/kaitentai.js'#" "$link")
if ! (cd "$web/page" && eval "$cmd --profiling-funcs --post-js '$src/tests/web/wait_stacks.js'") \
  >"$work/can-wait-link.log" 2>&1; then
  cat "$work/can-wait-link.log"
  exit 1
fi
NODE_PATH=$work/node_modules node "$src/tests/web/can_wait_test.js" "$site" "$bin" "$src/page/can_wait.json"
