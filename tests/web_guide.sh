#!/usr/bin/env bash
# What to do next, beside the picture, in Chromium: the line at every wait by keyboard and by
# touch, Space and Escape, a tap on the picture, 全画面, Tab and the focus, ふりがな, the text
# layer as text at every wait of three simulations; pictures at four screen sizes.
# Args: <kaitentai binary> <source dir>; skipped without the tools (tests/web/browser_tools.bash).
# shellcheck disable=SC2154  # bin, src and work come from browser_tools.bash
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/guide-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/guide_test.js" "$web/site" "$bin" "$work/guide"
