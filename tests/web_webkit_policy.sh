#!/usr/bin/env bash
# shellcheck disable=SC2154  # bin, src, work, port and mini come from the files sourced below
# The page from the class server in the WebKit engine: the server's policy lets it start, style
# itself, play and be kept (tests/web/webkit_policy_test.js).
# Args: <kaitentai binary> <source dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"
# shellcheck source=web/webkit_session.bash
. "$(dirname "$0")/web/webkit_session.bash"

build_site "$web" "$work/webkit-policy-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/webkit_policy_test.js" \
  "$src" "$web/site" "$work/webkit-policy" "$port" "$mini"
