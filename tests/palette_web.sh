#!/usr/bin/env bash
# The page's palette toggle in Chromium: it recolours a waiting screen at once and a running
# sweep on its next frame, survives a reload, and never changes a picture's shapes.
# Args: <kaitentai binary> <source dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

# Its own web build, so that it can run beside the other browser test.
site_build=$build/web-palette
build_site "$site_build" "$work/palette-build.log"
NODE_PATH=$work/node_modules node "$src/tests/palette_web.js" \
  "$site_build/site" "$bin" "$work/palette-out"
