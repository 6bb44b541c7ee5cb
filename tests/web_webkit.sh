#!/usr/bin/env bash
# shellcheck disable=SC2154  # bin, src and work come from web/browser_tools.bash
# The page in the WebKit engine (every iPad browser's): WebKitWebDriver driving MiniBrowser on a
# private X server, each with a home of its own; see tests/web/webkit_test.js for what it plays.
# Args: <kaitentai binary> <source dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

# shellcheck source=web/webkit_session.bash
. "$(dirname "$0")/web/webkit_session.bash"

# Its own web build, so that it can run beside the other browser tests.
site_build=$build/web-webkit
build_site "$site_build" "$work/webkit-build.log"

NODE_PATH=$work/node_modules node "$src/tests/web/webkit_test.js" \
  "$site_build/site" "$bin" "$work/webkit" "$port" "$mini"
