#!/usr/bin/env bash
# A whole lesson on each device in Chromium (Chromebook by keys and by touch, iPad and phone
# both ways), and the line breaks of every text at three widths. Args: <kaitentai binary>
# <source dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/devices-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/devices_test.js" "$web/site" "$bin" "$work/devices"
