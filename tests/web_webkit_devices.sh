#!/usr/bin/env bash
# shellcheck disable=SC2154  # bin, src and work come from web/browser_tools.bash
# A whole lesson on the iPad both ways in the WebKit engine. Args: <kaitentai binary> <source
# dir>; skipped without the tools (tests/web/browser_tools.bash, web/webkit_session.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

# shellcheck source=web/webkit_session.bash
. "$(dirname "$0")/web/webkit_session.bash"

build_site "$web" "$work/webkit-devices-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/devices_test.js" \
  "$web/site" "$bin" "$work/webkit-devices" "$port" "$mini"
