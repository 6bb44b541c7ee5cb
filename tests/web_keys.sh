#!/usr/bin/env bash
# The on-screen keys light what the program takes now, in Chromium, by keyboard, mouse and
# touch; leaves pictures of the key row at phone, projector and laptop sizes in the work folder.
# Args: <kaitentai binary> <source dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/keys-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/keys_test.js" "$web/site" "$bin" "$work/keys"
